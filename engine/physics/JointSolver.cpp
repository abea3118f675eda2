/*
 * Solves joint, contact and friction rows by repeated small impulses, adding softness, mass scales
 * and warm starts to joint rows. Setup lets Bullet build the rows, then rewrites those of our
 * joints and applies their starting impulses; the iterations refine every row's accumulated
 * impulse; finish hands the joint impulses back to the constraints for the next step. stepIndex
 * must therefore stay the same from setup to finish and grow by one per step. Rows reach the
 * arithmetic either inlined in our own loop or through the installed SolveRow when Bullet's loop
 * runs.
 */
#include "engine/physics/JointSolver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/JointConstraint.h"

namespace engine {

// Rows of a mass-scaled joint carry their two scales in fields the solver leaves unused for joint and
// friction rows: m_rhsPenetration (body A, > 0 marks the row) and m_friction (body B).

namespace {

#if defined(__SSE2__)
// Four lanes at once, every lane computed with the operations, and in the order, of Bullet's scalar rows:
// products lane by lane, the dot products summed x, then y, then z. The fourth lane (padding) is kept.
inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(&v.m_floats[0]); }

inline float Dot3(const btVector3& a, const btVector3& b) {
  const __m128 p = _mm_mul_ps(Load(a), Load(b));
  // The shuffle brings y, and movehl below brings z, into the lowest lane. Float sums depend on
  // their order, so x + y comes before z; the padding product is never added.
  const __m128 xy = _mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1)));
  return _mm_cvtss_f32(_mm_add_ss(xy, _mm_movehl_ps(p, p)));
}

// Zeroes the fourth lane, so adding the result to a velocity leaves that vector's padding
// unchanged.
inline __m128 Xyz(__m128 v) { return _mm_and_ps(v, _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1))); }

// body.internalApplyImpulse(linear, angular, impulse) with `linear` = normal * invMass (* scale)
inline void Apply(btSolverBody& body, __m128 linear, const btVector3& angular, float impulse) {
  if (!body.m_originalBody) return;
  const __m128 d = _mm_set1_ps(impulse);
  btScalar* lv = &body.internalGetDeltaLinearVelocity().m_floats[0];
  btScalar* av = &body.internalGetDeltaAngularVelocity().m_floats[0];
  _mm_storeu_ps(lv, _mm_add_ps(_mm_loadu_ps(lv), Xyz(_mm_mul_ps(_mm_mul_ps(linear, d), Load(body.m_linearFactor)))));
  _mm_storeu_ps(
      av, _mm_add_ps(_mm_loadu_ps(av), Xyz(_mm_mul_ps(Load(angular), _mm_mul_ps(d, Load(body.m_angularFactor))))));
}

inline __m128 Linear(const btVector3& normal, const btSolverBody& body) {
  return _mm_mul_ps(Load(normal), Load(body.internalGetInvMass()));
}
inline __m128 Linear(const btVector3& normal, const btSolverBody& body, btScalar scale) {
  return _mm_mul_ps(Linear(normal, body), _mm_set1_ps(scale));
}
#else
inline btScalar Dot3(const btVector3& a, const btVector3& b) { return a.dot(b); }
inline btVector3 Linear(const btVector3& normal, const btSolverBody& body) {
  return normal * body.internalGetInvMass();
}
inline btVector3 Linear(const btVector3& normal, const btSolverBody& body, btScalar scale) {
  return normal * body.internalGetInvMass() * scale;
}
inline void Apply(btSolverBody& body, const btVector3& linear, const btVector3& angular, btScalar impulse) {
  body.internalApplyImpulse(linear, angular, impulse);
}
#endif

// The impulse change of a row before clamping.
inline btScalar RowDelta(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
  // m_rhs is already an impulse. The m_cfm term takes back a share of what a soft row has applied
  // so far, and the terms below subtract the speed that this solve has already given the bodies.
  btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
  const btScalar deltaVel1Dotn =
      Dot3(c.m_contactNormal1, a.m_deltaLinearVelocity) + Dot3(c.m_relpos1CrossNormal, a.m_deltaAngularVelocity);
  const btScalar deltaVel2Dotn =
      Dot3(c.m_contactNormal2, b.m_deltaLinearVelocity) + Dot3(c.m_relpos2CrossNormal, b.m_deltaAngularVelocity);
  delta -= deltaVel1Dotn * c.m_jacDiagABInv;
  delta -= deltaVel2Dotn * c.m_jacDiagABInv;
  return delta;
}

// Clamps the accumulated impulse to the row's limits; returns the impulse to apply now.
template <bool kUpperLimit>
inline btScalar Clamp(const btSolverConstraint& c, btScalar delta) {
  const btScalar applied = c.m_appliedImpulse;
  const btScalar sum = applied + delta;
  // The running total is limited, not the single change, so a later pass can take back an earlier
  // push: with 2 applied, a delta of -3 and a lower limit of 0, the total becomes 0 and -2 is
  // returned.
  if (sum < c.m_lowerLimit) {
    c.m_appliedImpulse = c.m_lowerLimit;
    return c.m_lowerLimit - applied;
  }
  if (kUpperLimit && sum > c.m_upperLimit) {
    c.m_appliedImpulse = c.m_upperLimit;
    return c.m_upperLimit - applied;
  }
  c.m_appliedImpulse = sum;
  return delta;
}

}  // namespace

btScalar JointSolver::ScaledRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const btScalar delta = Clamp<true>(c, RowDelta(a, b, c));
  // Only the linear parts are scaled here; setup has already multiplied the scales into the
  // angular components, and doing it again would square them.
  Apply(a, Linear(c.m_contactNormal1, a, c.m_rhsPenetration), c.m_angularComponentA, delta);
  Apply(b, Linear(c.m_contactNormal2, b, c.m_friction), c.m_angularComponentB, delta);
  return delta;
}

// Bullet's scalar rows (kUpperLimit false: a contact, which only pushes), residual included.
template <bool kUpperLimit>
btScalar JointSolver::PlainRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const btScalar delta = Clamp<kUpperLimit>(c, RowDelta(a, b, c));
  Apply(a, Linear(c.m_contactNormal1, a), c.m_angularComponentA, delta);
  Apply(b, Linear(c.m_contactNormal2, b), c.m_angularComponentB, delta);
  // Dividing by the inverse effective mass turns the impulse into a speed change, which is the
  // residual Bullet expects.
  return static_cast<btScalar>(delta * (1. / c.m_jacDiagABInv));
}

btScalar JointSolver::SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  // plainRow_ is filled during setup, before any row is solved, and is shared by all solvers of
  // this class.
  return c.m_rhsPenetration == 0 ? plainRow_(a, b, c) : ScaledRow(a, b, c);
}

btScalar JointSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                           btPersistentManifold** manifolds, int numManifolds,
                                           btTypedConstraint** constraints, int numConstraints,
                                           const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
  // Bullet's loop also calls the obsolete per-constraint solve of every constraint, which ours leave empty;
  // with anyone else's constraint, or an order we do not use, Bullet's loop runs as it is.
  bool ours = !(info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS));
  for (int j = 0; ours && j < numConstraints; ++j) {
    ours = constraints[j]->getUserConstraintType() == JointConstraint::kUserType;
  }
  // Mass-scaled rows still work on this path, because Bullet's loop calls SolveRow through the
  // pointer installed in setup.
  if (!ours) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  }
  btSolverBody* solverBodies = m_tmpSolverBodyPool.size() > 0 ? &m_tmpSolverBodyPool[0] : nullptr;
  btScalar residual = 0;
  const int joints = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < joints; ++j) {
    btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    // A joint may ask for its own number of iterations, fewer or more than the solver's.
    if (iteration >= c.m_overrideNumSolverIterations) continue;
    btSolverBody& a = solverBodies[c.m_solverBodyIdA];
    btSolverBody& b = solverBodies[c.m_solverBodyIdB];
    const btScalar r = c.m_rhsPenetration == 0 ? PlainRow<true>(a, b, c) : ScaledRow(a, b, c);
    residual = btMax(residual, r * r);
  }
  // Iterations past the general count serve only joints that asked for more; contacts and friction
  // stop here.
  if (iteration >= info.m_numIterations) return residual;

  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contacts; ++j) {
    const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
    const btScalar r = PlainRow<false>(solverBodies[c.m_solverBodyIdA], solverBodies[c.m_solverBodyIdB], c);
    residual = btMax(residual, r * r);
  }
  const int frictions = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictions; ++j) {
    btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    const btScalar total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
    if (!(total > btScalar(0))) continue;
    // Contacts were solved just above, so the friction bound follows this pass's normal impulse:
    // friction 0.5 under an impulse of 4 allows -2 to 2.
    c.m_lowerLimit = -(c.m_friction * total);
    c.m_upperLimit = c.m_friction * total;
    btSolverBody& a = solverBodies[c.m_solverBodyIdA];
    btSolverBody& b = solverBodies[c.m_solverBodyIdB];
    const btScalar r = c.m_rhsPenetration == 0 ? PlainRow<true>(a, b, c) : ScaledRow(a, b, c);
    residual = btMax(residual, r * r);
  }
  const int rolling = m_tmpSolverContactRollingFrictionConstraintPool.size();
  for (int j = 0; j < rolling; ++j) {
    btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[j];
    const btScalar total = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
    if (!(total > btScalar(0))) continue;
    btScalar magnitude = c.m_friction * total;
    // The coefficient is also the ceiling: with 0.1, an impulse of 0.5 allows 0.05, while an
    // impulse of 3 allows 0.1 and not 0.3.
    if (magnitude > c.m_friction) magnitude = c.m_friction;
    c.m_lowerLimit = -magnitude;
    c.m_upperLimit = magnitude;
    btSolverBody& a = solverBodies[c.m_solverBodyIdA];
    btSolverBody& b = solverBodies[c.m_solverBodyIdB];
    const btScalar r = c.m_rhsPenetration == 0 ? PlainRow<true>(a, b, c) : ScaledRow(a, b, c);
    residual = btMax(residual, r * r);
  }
  return residual;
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
      // For joint rows Bullet keeps the constraint itself in this pointer. The user type is
      // checked before the cast, so rows of other constraints are passed over.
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
    // Saved only when the pointer is not already ours; otherwise plainRow_ would become SolveRow,
    // which would then call itself without end.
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
      // The base stored the speed error times the old inverse mass. Undoing that recovers both
      // numbers, so they can be combined again with the new mass; a row without mass yields zeros.
      const btScalar velocityError = oldInv != 0 ? row.m_rhs / oldInv : 0;
      btScalar effectiveMass = oldInv != 0 ? 1 / oldInv : 0;
      if (scaled) {
        // The angular components must be scaled first, since the effective mass below is summed
        // from them.
        row.m_angularComponentA *= scaleA;
        row.m_angularComponentB *= scaleB;
        effectiveMass = scaleA * row.m_contactNormal1.dot(row.m_contactNormal1 * a.internalGetInvMass()) +
                        row.m_relpos1CrossNormal.dot(row.m_angularComponentA) +
                        scaleB * row.m_contactNormal2.dot(row.m_contactNormal2 * b.internalGetInvMass()) +
                        row.m_relpos2CrossNormal.dot(row.m_angularComponentB);
        row.m_rhsPenetration = scaleA;
        row.m_friction = scaleB;
      }
      // With effective mass 2, softness 6 and speed error 4, inv is 0.125, rhs 0.5 and cfm 0.75.
      // The first pass applies 0.5, which changes the speed by 1; the second finds 0.5 - 0.375 -
      // 0.125 = 0, so the row has settled.
      const btScalar denom = effectiveMass + rowInfo.softness;
      const btScalar inv = denom > SIMD_EPSILON ? 1 / denom : 0;
      row.m_jacDiagABInv = inv;
      row.m_rhs = velocityError * inv;
      row.m_cfm = rowInfo.softness * inv;
    }

    const btScalar factor = rowInfo.softness > 0 ? driveWarmStart : rigidWarmStart;
    if (factor > 0) {
      btScalar start = joint.LastImpulse(rowInfo.slot, stepIndex) * factor;
      // The low and high ends of a limit share one slot. A positive impulse left by the low end is
      // cut to 0 when this step's row is for the high end.
      start = btMax(row.m_lowerLimit, btMin(row.m_upperLimit, start));
      if (start != 0) {
        row.m_appliedImpulse = start;
        // The bodies must receive what m_appliedImpulse claims, or the iterations would start from
        // speeds that do not match it. The scales are 1 for an unscaled joint.
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass() * scaleA, row.m_angularComponentA, start);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass() * scaleB, row.m_angularComponentB, start);
      }
    }
  });
  return result;
}

btScalar JointSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                    const btContactSolverInfo& info) {
  // Must run before the base call, which empties the row pools. Storing the total under the row's
  // slot lets next step's plan find it even if its rows come in other positions.
  ForEachJointRow([&](btSolverConstraint& row, JointConstraint& joint, int index) {
    joint.StoreImpulse(joint.rowInfo(index).slot, row.m_appliedImpulse, stepIndex);
  });
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

}  // namespace engine
