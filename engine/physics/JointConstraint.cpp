/*
 * Turns the poses of two bodies and a joint's settings into solver rows, each a target speed along
 * one direction with a range of allowed impulse. Bullet calls getInfo1 first, which plans the rows
 * afresh from the current transforms, then getInfo2, which only copies that plan out, so the
 * settings must be complete before getInfo1. Beside the plan lives a store of last impulses, one
 * per slot and stamped with its step, which outlasts each replanning.
 */
#include "engine/physics/JointConstraint.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

namespace {

// Limits start acting this close to their value (radians), so a fast swing stops at the limit instead of
// passing it by a step's worth of motion first.
constexpr btScalar kLimitMargin = btScalar(0.1);
// Limits below this (radians) are treated as locked.
constexpr btScalar kTinyLimit = btScalar(1e-3);

// Axis times angle of a rotation, the shorter way round.
btVector3 RotationVector(btQuaternion q) {
  // q and -q are the same rotation; the one with w >= 0 keeps the angle within half a turn.
  if (q.w() < 0) q = -q;
  btVector3 v(q.x(), q.y(), q.z());
  btScalar s = v.length();
  // For a tiny angle the sine of its half equals the half itself, so twice v is the answer and
  // nothing is divided by a vanishing s.
  if (s < btScalar(1e-9)) return v * 2;
  return v * (2 * btAtan2(s, q.w()) / s);
}

}  // namespace

JointConstraint::JointConstraint(btRigidBody& body, btRigidBody& connected)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, body, connected) {
  setUserConstraintType(kUserType);
  // No step from 0 on follows step -2, so a new joint finds no impulse to start from; a stamp of 0
  // would match at step 1.
  impulseStep_.fill(-2);
}

JointConstraint::JointConstraint(btRigidBody& body) : btTypedConstraint(D6_CONSTRAINT_TYPE, body) {
  setUserConstraintType(kUserType);
  impulseStep_.fill(-2);
}

btScalar JointConstraint::LastImpulse(int slot, int64_t step) const {
  // The stamp saves clearing slots whose row drops out: a limit solved in step 7 but not planned
  // in step 8 gives 0 in step 9, as 7 is not 8.
  return impulseStep_[static_cast<size_t>(slot)] == step - 1 ? impulse_[static_cast<size_t>(slot)] : 0;
}

void JointConstraint::StoreImpulse(int slot, btScalar impulse, int64_t step) {
  impulse_[static_cast<size_t>(slot)] = impulse;
  impulseStep_[static_cast<size_t>(slot)] = step;
}

void JointConstraint::ResetWarmStart() {
  impulse_.fill(0);
  impulseStep_.fill(-2);
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
  Plan();
  info->m_numConstraintRows = rowCount_;
  info->nub = 0;
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
  for (int r = 0; r < rowCount_; ++r) {
    const Row& row = rows_[static_cast<size_t>(r)];
    const int o = r * info->rowskip;
    for (int k = 0; k < 3; ++k) {
      info->m_J1linearAxis[o + k] = row.linA[k];
      info->m_J1angularAxis[o + k] = row.angA[k];
      info->m_J2linearAxis[o + k] = row.linB[k];
      info->m_J2angularAxis[o + k] = row.angB[k];
    }
    info->m_constraintError[o] = row.error;
    info->cfm[o] = 0;  // JointSolver turns the row's softness into the solver's mixing term
    info->m_lowerLimit[o] = row.lower;
    info->m_upperLimit[o] = row.upper;
  }
}

void JointConstraint::AddRow(uint8_t slot, const btVector3& linA, const btVector3& angA, const btVector3& linB,
                             const btVector3& angB, btScalar error, btScalar lower, btScalar upper, btScalar softness) {
  if (rowCount_ >= kSlotCount) return;
  rows_[static_cast<size_t>(rowCount_++)] = Row{linA, angA, linB, angB, error, lower, upper, softness, slot};
}

void JointConstraint::AddAngularRow(uint8_t slot, const btVector3& axis, btScalar error, btScalar lower, btScalar upper,
                                    btScalar softness) {
  const btVector3 zero(0, 0, 0);
  AddRow(slot, zero, axis, zero, -axis, error, lower, upper, softness);
}

void JointConstraint::AddLimitRow(uint8_t slot, const btVector3& axis, btScalar value, btScalar low, btScalar high) {
  const btScalar fps = 1 / settings.timeStep;
  const btScalar erp = settings.erp;
  if (value < low + kLimitMargin) {
    // Below (or about to pass) the low end: allow reaching it this step, push back only if past it.
    btScalar gap = low - value;
    // The impulse can only be positive, so the row is a floor under the speed. With low -0.5, a
    // 0.02 s step and erp 0.2, a value of -0.45 allows -2.5 rad/s, which just reaches the limit in
    // one step; a value of -0.6 asks for +1 rad/s, a fifth of the overshoot per step.
    AddAngularRow(slot, axis, gap * (gap > 0 ? erp * fps : fps), 0, SIMD_INFINITY);
  } else if (value > high - kLimitMargin) {
    btScalar gap = high - value;
    AddAngularRow(slot, axis, gap * (gap < 0 ? erp * fps : fps), -SIMD_INFINITY, 0);
  }
}

void JointConstraint::AddDriveRow(uint8_t slot, const btVector3& axis, btScalar angleError, btScalar targetSpeed,
                                  const Drive& d) {
  const btScalar h = settings.timeStep;
  const btScalar k = btMax(d.spring, btScalar(0));
  const btScalar c = btMax(d.damper, btScalar(0));
  const btScalar denom = h * k + c;
  if (denom <= SIMD_EPSILON || d.maxForce <= 0) return;
  // With k = 100, c = 10 and h = 0.02, denom is 12: an error of 0.3 rad and no target speed give
  // 2.5 rad/s and a softness of about 4.17. The guard above keeps both divisions off zero.
  const btScalar target = (k * angleError + c * targetSpeed) / denom;
  const btScalar softness = 1 / (h * denom);
  // Row limits are impulses, so torque is multiplied by the step: 50 N·m over 0.02 s is 1 N·m·s.
  const btScalar bound = d.maxForce >= BT_LARGE_FLOAT ? SIMD_INFINITY : d.maxForce * h;
  AddAngularRow(slot, axis, target, -bound, bound, softness);
}

void JointConstraint::Plan() {
  rowCount_ = 0;
  btRigidBody& a = getRigidBodyA();
  btRigidBody& b = getRigidBodyB();
  if (a.getInvMass() == 0 && b.getInvMass() == 0) return;  // nothing here can move: nothing to solve

  const Settings& s = settings;
  const btScalar fps = 1 / s.timeStep;
  const btTransform& ta = a.getCenterOfMassTransform();
  const btTransform& tb = b.getCenterOfMassTransform();
  const btQuaternion qa = ta.getRotation();
  const btQuaternion qb = tb.getRotation();
  const btQuaternion fa = qa * s.frame;           // this body's joint frame, world
  const btQuaternion fr = qb * s.rest * s.frame;  // where that frame sat relative to B at set-up, world
  const btMatrix3x3 axesA(fa);
  const btMatrix3x3 axesRef(fr);

  // Linear rows, along the reference frame's axes.
  const btVector3 ra = quatRotate(qa, s.anchorA);
  const btVector3 rb = quatRotate(qb, s.anchorB);
  const btVector3 drift = (ta.getOrigin() + ra) - (tb.getOrigin() + rb);
  btVector3 limitedDrift(0, 0, 0);
  bool anyLimited = false;
  for (int i = 0; i < 3; ++i) {
    const btVector3 n = axesRef.getColumn(i);
    if (s.linear[static_cast<size_t>(i)] == Motion::Locked) {
      AddRow(static_cast<uint8_t>(kLinearX + i), n, ra.cross(n), -n, -rb.cross(n), -s.erp * fps * n.dot(drift),
             -SIMD_INFINITY, SIMD_INFINITY);
    } else if (s.linear[static_cast<size_t>(i)] == Motion::Limited) {
      // Limited axes share one distance, so two of them bound a disc and three a ball, not a box.
      limitedDrift += n * n.dot(drift);
      anyLimited = true;
    }
  }
  if (anyLimited) {
    const btScalar dist = limitedDrift.length();
    if (dist > s.linearLimit && dist > SIMD_EPSILON) {
      const btVector3 n = limitedDrift / dist;
      AddRow(kLinearLimit, n, ra.cross(n), -n, -rb.cross(n), s.erp * fps * (s.linearLimit - dist), -SIMD_INFINITY, 0);
    }
  }

  // The rotation since set-up in the joint frame, split into twist (about x) and swing (about y, z).
  btQuaternion dev = fr.inverse() * fa;
  if (dev.w() < 0) dev = -dev;
  const btScalar twist = 2 * btAtan2(dev.x(), dev.w());
  const btQuaternion twistRot(btVector3(1, 0, 0), twist);
  // dev is the twist followed by the swing, so taking the twist off on the right leaves the swing
  // in reference axes. That is why swing rows use axesRef and the twist row uses A's own x axis.
  const btVector3 swing = RotationVector(dev * twistRot.inverse());
  const btScalar swingAngle[3] = {0, swing.y(), swing.z()};

  std::array<Motion, 3> angular = s.angular;
  const btScalar swingLimit[3] = {0, s.swingY, s.swingZ};
  for (int i = 1; i < 3; ++i) {
    if (angular[static_cast<size_t>(i)] == Motion::Limited && swingLimit[i] < kTinyLimit) {
      // Done on a copy, so the settings stay as written; it also keeps near-zero limits out of the
      // divisions in the cone below.
      angular[static_cast<size_t>(i)] = Motion::Locked;
    }
  }

  if (angular[0] == Motion::Locked) {
    AddAngularRow(kLockX, axesA.getColumn(0), -s.erp * fps * twist, -SIMD_INFINITY, SIMD_INFINITY);
  } else if (angular[0] == Motion::Limited) {
    AddLimitRow(kTwistLimit, axesA.getColumn(0), twist, btMin(s.lowTwist, s.highTwist), btMax(s.lowTwist, s.highTwist));
  }
  for (int i = 1; i < 3; ++i) {
    if (angular[static_cast<size_t>(i)] == Motion::Locked) {
      AddAngularRow(static_cast<uint8_t>(kLockX + i), axesRef.getColumn(i), -s.erp * fps * swingAngle[i],
                    -SIMD_INFINITY, SIMD_INFINITY);
    }
  }
  const bool limitY = angular[1] == Motion::Limited;
  const bool limitZ = angular[2] == Motion::Limited;
  if (limitY && limitZ) {
    // Elliptical cone: one row along the outward normal of the ellipse, pushing back in.
    const btScalar sy = swing.y() / s.swingY;
    const btScalar sz = swing.z() / s.swingZ;
    const btScalar f = btSqrt(sy * sy + sz * sz);
    const btScalar r = btSqrt(swing.y() * swing.y() + swing.z() * swing.z());
    if (f > SIMD_EPSILON && r > SIMD_EPSILON) {
      // Distance past the ellipse along the ray from its centre. With limits 0.5 and 1.0 and a
      // swing of (0.6, 0), f is 1.2 and outside is 0.6 * (1 - 1 / 1.2) = 0.1; inside the cone it
      // is negative.
      const btScalar outside = r * (1 - 1 / f);
      if (outside > -kLimitMargin) {
        btVector3 n(0, sy / s.swingY, sz / s.swingZ);
        n.normalize();
        const btVector3 axis = quatRotate(fr, n);
        AddAngularRow(kSwingLimitY, axis, -outside * (outside > 0 ? s.erp * fps : fps), -SIMD_INFINITY, 0);
      }
    }
  } else {
    if (limitY) AddLimitRow(kSwingLimitY, axesRef.getColumn(1), swing.y(), -s.swingY, s.swingY);
    if (limitZ) AddLimitRow(kSwingLimitZ, axesRef.getColumn(2), swing.z(), -s.swingZ, s.swingZ);
  }

  // Drives: soft rows towards the target rotation and target angular velocity.
  const btQuaternion target = fr * s.targetRotation.inverse();
  // The world rotation that still has to be made to reach the target; its parts along A's joint
  // axes become the three drive errors.
  const btVector3 error = RotationVector(target * fa.inverse());
  for (int i = 0; i < 3; ++i) {
    // A rigid row already holds this axis, including one locked above for its tiny limit.
    if (angular[static_cast<size_t>(i)] == Motion::Locked) continue;
    const btVector3 axis = axesA.getColumn(i);
    AddDriveRow(static_cast<uint8_t>(kDriveX + i), axis, axis.dot(error), s.targetAngularVelocity[i],
                s.drives[static_cast<size_t>(i)]);
  }
}

}  // namespace engine
