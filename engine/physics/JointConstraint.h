#pragma once
// The Bullet side of a ConfigurableJoint: one constraint that plans its own rows each step. Locked and
// limited axes are rigid rows; angular drives are soft rows along the quaternion error, an implicit
// spring-damper with rhs = (k*e + d*wTarget) / (h*k + d) and softness 1 / (h * (h*k + d)). Bullet's own
// 6-dof spring constraint is either limp or blows up at these masses; rows like these stay stable.
//
// The rows only make sense with JointSolver, which turns the softness into the solver's terms, applies
// the mass scales and warm-starts every row from the previous step.

#include <array>
#include <cstdint>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

namespace engine {

class JointConstraint final : public btTypedConstraint {
 public:
  /// Marker in getUserConstraintType() that tells JointSolver the constraint is one of ours.
  static constexpr int kUserType = 0x4A6F6E74;
  /// Row kinds; each keeps its own slot so last step's impulse can warm-start it.
  enum Slot : uint8_t {
    kLinearX,
    kLinearY,
    kLinearZ,
    kLinearLimit,
    kDriveX,
    kDriveY,
    kDriveZ,
    kLockX,
    kLockY,
    kLockZ,
    kTwistLimit,
    kSwingLimitY,
    kSwingLimitZ,
    kSlotCount
  };

  /// Freedom of one axis.
  enum class Motion : uint8_t { Locked, Limited, Free };
  /// One drive: spring (N·m/rad), damper (N·m·s/rad), largest torque (N·m).
  struct Drive {
    btScalar spring = 0;
    btScalar damper = 0;
    btScalar maxForce = BT_LARGE_FLOAT;
  };
  /// Everything the rows need, written by ConfigurableJoint before each step. Frames are Bullet body
  /// frames (centre of mass); B is the connected body or Bullet's fixed body (then anchorB is a world point).
  struct Settings {
    btVector3 anchorA{0, 0, 0};
    btVector3 anchorB{0, 0, 0};
    btQuaternion frame = btQuaternion::getIdentity();           // joint frame in A's frame
    btQuaternion rest = btQuaternion::getIdentity();            // A's rotation relative to B at set-up
    btQuaternion targetRotation = btQuaternion::getIdentity();  // joint frame target (inverted, see above)
    btVector3 targetAngularVelocity{0, 0, 0};                   // joint frame, rad/s
    std::array<Motion, 3> linear{Motion::Free, Motion::Free, Motion::Free};
    std::array<Motion, 3> angular{Motion::Free, Motion::Free, Motion::Free};
    btScalar linearLimit = 0;                 // metres
    btScalar lowTwist = 0, highTwist = 0;     // radians about joint x
    btScalar swingY = 0, swingZ = 0;          // radians about joint y and z
    std::array<Drive, 3> drives{};            // about joint x, y, z
    btScalar massScaleA = 1, massScaleB = 1;  // inverse mass scales seen by the rows
    btScalar timeStep = btScalar(1) / 50;     // seconds
    btScalar erp = btScalar(0.2);             // error fraction corrected per step
  };
  /// What JointSolver needs about one planned row.
  struct RowInfo {
    uint8_t slot = 0;
    btScalar softness = 0;  // gamma of an implicit spring row, 0 for rigid rows
  };

  /// A joint between `body` and `connected`.
  JointConstraint(btRigidBody& body, btRigidBody& connected);
  /// A joint between `body` and the world.
  explicit JointConstraint(btRigidBody& body);

  /// Written before every step by the owning ConfigurableJoint.
  Settings settings;

  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override { return 0; }

  /// Row `row` of the current plan.
  RowInfo rowInfo(int row) const {
    return {rows_[static_cast<size_t>(row)].slot, rows_[static_cast<size_t>(row)].softness};
  }
  /// Number of rows in the current plan.
  int rowCount() const { return rowCount_; }
  /// Impulse a row of kind `slot` ended step `step - 1` with (0 when it was not solved then).
  btScalar LastImpulse(int slot, int64_t step) const;
  /// Records the impulse a row of kind `slot` ended step `step` with.
  void StoreImpulse(int slot, btScalar impulse, int64_t step);
  /// Forgets the stored impulses (a world rebuild starts cold).
  void ResetWarmStart();

 private:
  struct Row {
    btVector3 linA, angA, linB, angB;
    btScalar error, lower, upper, softness;
    uint8_t slot;
  };
  void Plan();
  void AddRow(uint8_t slot, const btVector3& linA, const btVector3& angA, const btVector3& linB, const btVector3& angB,
              btScalar error, btScalar lower, btScalar upper, btScalar softness = 0);
  void AddAngularRow(uint8_t slot, const btVector3& axis, btScalar error, btScalar lower, btScalar upper,
                     btScalar softness = 0);
  void AddLimitRow(uint8_t slot, const btVector3& axis, btScalar value, btScalar low, btScalar high);
  void AddDriveRow(uint8_t slot, const btVector3& axis, btScalar angleError, btScalar targetSpeed, const Drive& d);

  std::array<Row, kSlotCount> rows_{};
  int rowCount_ = 0;
  std::array<btScalar, kSlotCount> impulse_{};
  std::array<int64_t, kSlotCount> impulseStep_{};
};

}  // namespace engine
