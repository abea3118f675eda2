#pragma once
// One limb of an active ragdoll: its body, the joint to its parent limb, its collider and the humanoid
// bone it stands for. The doll drives every limb through these.

#include <string_view>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/JointTypes.h"
#include "toolkit/ragdoll/PartName.h"

namespace engine {
class Collider;
class ConfigurableJoint;
class Rigidbody;
}  // namespace engine

namespace QuorvinExtra {

class Bodypart : public engine::Component {
 public:
  /// A joint-drive setting designers can store.
  struct CustomJointDrive {
    /// Position spring, N·m per radian (>= 0).
    float spring = 0;
    /// Position damper, N·m·s per radian (>= 0).
    float damp = 0;
    /// Largest drive torque, N·m.
    float maxForce = 0;

    /// The engine drive with these values.
    engine::JointDrive ToJointDrive() const { return engine::JointDrive{spring, damp, maxForce}; }
    /// Designer fields, keyed by the member names.
    static void Describe(engine::FieldList<CustomJointDrive>& f);
  };

  /// The limb's body.
  engine::Ref<engine::Rigidbody> rb;
  /// The joint to the parent limb; unset on the root limb.
  engine::Ref<engine::ConfigurableJoint> joint;
  /// The limb's collider (on the limb object or below it).
  engine::Ref<engine::Collider> col;
  /// Which bone this limb is.
  PartName partName = PartName::None;

  /// Local position when the limb came to life.
  const engine::Vec3& startPosition() const { return startPosition_; }
  /// Local rotation when the limb came to life: the reference joint targets are computed from.
  const engine::Quat& startRotation() const { return startRotation_; }

  /// Authoring set-up: takes the body and joint of this object, the first active collider on it or below,
  /// then guesses partName from the object's name.
  void Setup();
  /// Guesses partName from the object's name (see MatchPartName).
  void TryMatchPart();
  /// The bone whose name is nearest (edit distance) to `objectName` with everything up to its first "_"
  /// dropped; ties go to the bone declared first.
  static PartName MatchPartName(std::string_view objectName);

  /// Sets the joint's slerp drive to `drive`; a limb without a joint is left alone.
  void SetSlerpDrive(const CustomJointDrive& drive);
  /// Mass (kg) of this limb (includeSelf) and of the limbs jointed below it (includeChild, each child's
  /// mass seen through its joint's mass scale, plus its own chain).
  float CalculateMass(bool includeSelf, bool includeChild) const;
  /// Makes the body kinematic (true: it follows its transform) or simulated.
  void Solidify(bool b);

  /// Records the start pose and finds the limb's body, joint and collider when the data left them unset.
  void Awake() override;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<Bodypart>& f);

 private:
  // The body, joint and collider are plain siblings of this component, so a copied or loaded limb finds
  // them again instead of storing paths that would have to name unregistered physics components.
  void BindParts();

  engine::Vec3 startPosition_{0};
  engine::Quat startRotation_{1, 0, 0, 0};
};

}  // namespace QuorvinExtra
