#pragma once
// An active ragdoll: every limb of a jointed character handled at once (go limp, freeze, push, set the
// velocity) and three ways to apply a named pose from its pose library: snap the limbs to it, tween them
// to it, or let the joint drives chase it.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/ForceMode.h"
#include "toolkit/ragdoll/Bodypart.h"
#include "toolkit/ragdoll/PoseHolder.h"

namespace QuorvinExtra {

class Doll : public engine::Component {
 public:
  /// The limb whose partName is Hip: where callers read the doll's position and velocity.
  engine::Ref<Bodypart> hip;
  /// Every limb, in hierarchy order.
  std::vector<engine::Ref<Bodypart>> bodyparts;
  /// The pose library (a PoseHolder data asset by name).
  engine::AssetRef<PoseHolder> poseHolder;
  /// Drive used while following a pose.
  Bodypart::CustomJointDrive defaultDrive{100, 5, 9999};
  /// Drive used to go limp.
  Bodypart::CustomJointDrive loosenDrive{0.25f, 0.25f, 9999};

  /// The pose last applied by FollowPose (null: none yet, or cleared).
  const Pose* followingPose() const { return followingPose_; }

  /// Authoring set-up: the Bodyparts on active objects of this hierarchy (root included), in hierarchy
  /// order; hip is the first Hip among them.
  void FindBodyparts();
  /// Authoring set-up: shares the limbs' total mass out by the relative masses of their bone names.
  void DistributeMass();
  /// Authoring set-up: joint mass scales so the solver sees both ends of every joint with equal mass.
  void CorrectMassScales();

  /// Every limb goes limp (loosenDrive on its slerp drive).
  void Loosen();
  /// Every limb kinematic (true) or simulated (false).
  void Solidify(bool b);
  /// Every limb's body gets the same force (not shared out), at `position` (world) or its centre of mass.
  void AddForce(const engine::Vec3& force, engine::ForceMode mode = engine::ForceMode::Force,
                std::optional<engine::Vec3> position = std::nullopt);
  /// Every limb's body moves at `velo` (m/s), so the doll moves as one block.
  void SetVelocity(const engine::Vec3& velo);
  /// Every limb stops turning, then stops moving.
  void ClearVelocity();
  /// Forgets the followed pose, so the next FollowPose applies even the same pose again.
  void ClearFollowingPose() { followingPose_ = nullptr; }

  /// The library's pose `name` (see PoseHolder::GetPose); null without a library or such a pose.
  const Pose* GetPose(std::string_view name, bool allowManual) const;
  /// Snaps the limbs' local transforms to the template pose `poseName` (manual poses are not consulted).
  /// Returns the pose, or null (nothing changed). Velocities and followingPose are left alone.
  const Pose* SetToPose(std::string_view poseName);
  /// Sets the joint drives (overrideDrive, else defaultDrive) and targets to chase `poseName`, manual
  /// poses first. Asking for the pose already followed changes nothing, whatever the drive.
  const Pose* FollowPose(std::string_view poseName, std::optional<Bodypart::CustomJointDrive> overrideDrive = {});
  /// Tweens the limbs' local positions and rotations (fast mode, default ease) to the template pose over
  /// `duration` seconds; nothing waits for or names these tweens. Returns the pose, or null.
  const Pose* TweenToPose(std::string_view poseName, float duration);

  /// Runs the authoring limb search when the data stored no limbs.
  void Awake() override;

  /// Designer fields, keyed by the member names.
  static void Describe(engine::FieldList<Doll>& f);

 private:
  // The first live limb standing for `part`, or null.
  Bodypart* FindLimb(PartName part) const;

  const Pose* followingPose_ = nullptr;
};

}  // namespace QuorvinExtra
