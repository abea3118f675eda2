#include "engine/physics/JointSolver.h"

#include "engine/physics/JointConstraint.h"

namespace engine {

// Rows of a mass-scaled joint carry their two scales in fields the solver leaves unused for joint and
// friction rows: m_rhsPenetration (body A, > 0 marks the row) and m_friction (body B).

btScalar JointSolver::SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  if (c.m_rhsPenetration == 0) return plainRow_(a, b, c);
  btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  delta -= (c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
            c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity())) *
           c.m_jacDiagABInv;
  delta -= (c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
            c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity())) *
           c.m_jacDiagABInv;
  const btScalar applied = c.m_appliedImpulse;
  const btScalar sum = applied + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - applied;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (sum > c.m_upperLimit) {
    delta = c.m_upperLimit - applied;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass() * c.m_rhsPenetration, c.m_angularComponentA,
                         delta);
  b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass() * c.m_friction, c.m_angularComponentB, delta);
  return delta;
}

template <class Fn>
void JointSolver::ForEachJointRow(Fn&& fn) {
  const void* current = nullptr;
  JointConstraint* joint = nullptr;
  int index = 0;
  for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
    if (row.m_originalContactPoint != current) {
      // Rows of one constraint are consecutive, in the order it planned them.
      current = row.m_originalContactPoint;
      auto* typed = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
      joint =
          typed->getUserConstraintType() == JointConstraint::kUserType ? static_cast<JointConstraint*>(typed) : nullptr;
      index = 0;
    }
    if (joint && index < joint->rowCount()) fn(row, *joint, index);
    ++index;
  }
}

btScalar JointSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                   btPersistentManifold** manifolds, int numManifolds,
                                                   btTypedConstraint** constraints, int numConstraints,
                                                   const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // The base installs its own row solver whenever the solver mode changes; keep ours in front of it.
  if (m_resolveSingleConstraintRowGeneric != &SolveRow) {
    plainRow_ = m_resolveSingleConstraintRowGeneric;
    m_resolveSingleConstraintRowGeneric = &SolveRow;
  }

  ForEachJointRow([&](btSolverConstraint& row, JointConstraint& joint, int index) {
    btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    const JointConstraint::RowInfo rowInfo = joint.rowInfo(index);
    const btScalar scaleA = joint.settings.massScaleA;
    const btScalar scaleB = joint.settings.massScaleB;
    const bool scaled = scaleA != 1 || scaleB != 1;

    if (scaled || rowInfo.softness > 0) {
      const btScalar oldInv = row.m_jacDiagABInv;
      const btScalar velocityError = oldInv != 0 ? row.m_rhs / oldInv : 0;
      btScalar effectiveMass = oldInv != 0 ? 1 / oldInv : 0;
      if (scaled) {
        row.m_angularComponentA *= scaleA;
        row.m_angularComponentB *= scaleB;
        effectiveMass = scaleA * row.m_contactNormal1.dot(row.m_contactNormal1 * a.internalGetInvMass()) +
                        row.m_relpos1CrossNormal.dot(row.m_angularComponentA) +
                        scaleB * row.m_contactNormal2.dot(row.m_contactNormal2 * b.internalGetInvMass()) +
                        row.m_relpos2CrossNormal.dot(row.m_angularComponentB);
        row.m_rhsPenetration = scaleA;
        row.m_friction = scaleB;
      }
      const btScalar denom = effectiveMass + rowInfo.softness;
      const btScalar inv = denom > SIMD_EPSILON ? 1 / denom : 0;
      row.m_jacDiagABInv = inv;
      row.m_rhs = velocityError * inv;
      row.m_cfm = rowInfo.softness * inv;
    }

    const btScalar factor = rowInfo.softness > 0 ? driveWarmStart : rigidWarmStart;
    if (factor > 0) {
      btScalar start = joint.LastImpulse(rowInfo.slot, stepIndex) * factor;
      start = btMax(row.m_lowerLimit, btMin(row.m_upperLimit, start));
      if (start != 0) {
        row.m_appliedImpulse = start;
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass() * scaleA, row.m_angularComponentA, start);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass() * scaleB, row.m_angularComponentB, start);
      }
    }
  });
  return result;
}

btScalar JointSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
  ForEachJointRow([&](btSolverConstraint& row, JointConstraint& joint, int index) {
    joint.StoreImpulse(joint.rowInfo(index).slot, row.m_appliedImpulse, stepIndex);
  });
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace engine
