#pragma once
// Bullet's sequential-impulse solver with three additions for our joints (JointConstraint rows):
//  - soft rows are solved as implicit springs: the row's effective mass becomes A + gamma and its mixing term
//    gamma / (A + gamma), which stays below one however loose the drive (Bullet's plain use of cfm diverges
//    once gamma / A reaches one);
//  - the joint's mass scales scale each body's inverse mass and inertia as the row sees them;
//  - every joint row starts from the impulse it ended the previous step with. Bullet never warm-starts joint
//    rows, and chains sag without it: a 0.5 kg forearm held out by a 100 N·m/rad drive sits 3.7 degrees low
//    with none and 0.2 degrees low (what the spring alone gives) with it. Drive rows take only 0.85 of their
//    last impulse: carried in full they make the arms of a 20-limb doll lying on the ground spin up.
// Contacts are left exactly as Bullet solves them. The iteration loop is Bullet's with its rows written out
// where the compiler can inline them (the same operations in the same order, so the same results); the
// call per row through Bullet's row-solver pointer cost more than the row itself.

#include <cstdint>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class JointSolver final : public btSequentialImpulseConstraintSolver {
 public:
  JointSolver() = default;

  /// Index of the step being solved; warm starts only use impulses of the step before.
  int64_t stepIndex = 0;
  /// Fraction of last step's impulse a rigid joint row (lock, limit) starts with; 0 turns it off.
  btScalar rigidWarmStart = 1;
  /// Fraction of last step's impulse a drive row starts with; 0 turns it off.
  btScalar driveWarmStart = btScalar(0.85);

 protected:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds, btTypedConstraint** constraints,
                                int numConstraints, const btContactSolverInfo& info,
                                btIDebugDraw* debugDrawer) override;

 private:
  // Row solver for every joint and friction row: mass-scaled rows need their linear parts scaled too.
  static btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
  // The rows as the loop solves them, inlined.
  static inline btScalar ScaledRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
  template <bool kUpperLimit>
  static inline btScalar PlainRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c);
  // Visits the solver rows of our joints: fn(row, joint, index of the row within its joint).
  template <class Fn>
  void ForEachJointRow(Fn&& fn);

  static inline btSingleConstraintRowSolver plainRow_ = nullptr;
};

}  // namespace engine
