/*
 * Runs whole-ragdoll operations by walking the limb list and reaching each limb's body or joint
 * through references that may be null; a missing limb, body or joint is skipped and the loop goes
 * on. The list comes from stored data or, when that is empty, from a hierarchy search in Awake.
 * Named poses come from the pose library and are matched to limbs by bone. Snapping and tweening
 * write transforms, while following writes joint drives and targets and remembers the pose to skip
 * repeated work.
 */
#include "toolkit/ragdoll/Doll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "toolkit/ragdoll/JointExtensions.h"
#include "toolkit/ragdoll/PartNameUtils.h"

namespace QuorvinExtra {

void Doll::Describe(engine::FieldList<Doll>& f) {
  f.Add("hip", &Doll::hip)
      .Add("bodyparts", &Doll::bodyparts)
      .Add("poseHolder", &Doll::poseHolder)
      .Add("defaultDrive", &Doll::defaultDrive)
      .Add("loosenDrive", &Doll::loosenDrive);
}

void Doll::Awake() {
  // A template written by hand may leave the limb list to the set-up the authoring tools would have run.
  if (bodyparts.empty()) FindBodyparts();
}

void Doll::FindBodyparts() {
  bodyparts.clear();
  // Cleared before the search, because the loop keeps the first match and a leftover hip would
  // block the new one.
  hip.Reset();
  for (Bodypart* limb : gameObject().GetComponentsInChildren<Bodypart>(false)) {
    bodyparts.emplace_back(limb);
    if (!hip && limb->partName == PartName::Hip) hip = limb;
  }
}

void Doll::DistributeMass() {
  float total = 0;
  std::vector<PartName> names;
  for (const auto& ref : bodyparts) {
    if (Bodypart* limb = ref.Get()) {
      if (engine::Rigidbody* body = limb->rb.Get()) total += body->mass();
      names.push_back(limb->partName);
    }
  }
  // The total is complete before any mass is written. For a Hip and a Spine body of 3 each, the
  // total is 6 and the weights are 1/1.5 and 0.5/1.5, so they end up at 4 and 2.
  const auto weights = PartNameUtils::GetNormalizedMasses(names);
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    engine::Rigidbody* body = limb ? limb->rb.Get() : nullptr;
    if (!body) continue;
    auto it = weights.find(limb->partName);
    // A massless bone (None) has a weight of 0; a body cannot have no mass, so it keeps the one it has.
    if (it != weights.end() && it->second > 0) body->SetMass(total * it->second);
  }
}

// Reads the current masses, so run it after DistributeMass. A limb of mass 2 jointed to a body of
// mass 8 gets a connectedMassScale of 0.25; without a body at both ends it stays 1.
void Doll::CorrectMassScales() {
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    engine::ConfigurableJoint* j = limb ? limb->joint.Get() : nullptr;
    if (!j) continue;
    engine::Rigidbody* own = limb->rb.Get();
    engine::Rigidbody* other = j->connectedBody.Get();
    j->massScale = 1;
    j->connectedMassScale = own && other ? own->mass() / other->mass() : 1.0f;
  }
}

// Leaves followingPose_ as it is: returning to that same pose needs ClearFollowingPose first, or
// FollowPose returns early and the loose drives stay.
void Doll::Loosen() {
  for (const auto& ref : bodyparts) {
    if (Bodypart* limb = ref.Get()) limb->SetSlerpDrive(loosenDrive);
  }
}

void Doll::Solidify(bool b) {
  for (const auto& ref : bodyparts) {
    if (Bodypart* limb = ref.Get()) limb->Solidify(b);
  }
}

void Doll::AddForce(const engine::Vec3& force, engine::ForceMode mode, std::optional<engine::Vec3> position) {
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    if (engine::Rigidbody* body = limb ? limb->rb.Get() : nullptr) body->AddForce(force, mode, position);
  }
}

void Doll::SetVelocity(const engine::Vec3& velo) {
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    if (engine::Rigidbody* body = limb ? limb->rb.Get() : nullptr) body->SetVelocity(velo);
  }
}

void Doll::ClearVelocity() {
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    if (engine::Rigidbody* body = limb ? limb->rb.Get() : nullptr) {
      body->SetAngularVelocity(engine::Vec3(0));
      body->SetVelocity(engine::Vec3(0));
    }
  }
}

const Pose* Doll::GetPose(std::string_view name, bool allowManual) const {
  const PoseHolder* holder = poseHolder.Get();
  return holder ? holder->GetPose(name, allowManual) : nullptr;
}

// When two limbs share a bone name the earlier one wins, so the pose methods do not reach the
// second.
Bodypart* Doll::FindLimb(PartName part) const {
  for (const auto& ref : bodyparts) {
    Bodypart* limb = ref.Get();
    if (limb && limb->partName == part) return limb;
  }
  return nullptr;
}

const Pose* Doll::SetToPose(std::string_view poseName) {
  // With manual poses left out, an entry that stores only localRot cannot pull its limb to the
  // default zero position.
  const Pose* pose = GetPose(poseName, false);
  if (!pose) return nullptr;
  for (const PosePart& part : pose->parts) {
    if (Bodypart* limb = FindLimb(part.part)) {
      limb->transform().SetLocalPosition(part.localPos);
      limb->transform().SetLocalEulerAngles(part.localEul);
    }
  }
  return pose;
}

const Pose* Doll::FollowPose(std::string_view poseName, std::optional<Bodypart::CustomJointDrive> overrideDrive) {
  const Pose* pose = GetPose(poseName, true);
  // The flip controller asks every frame; only a change of pose rewrites drives and targets.
  if (!pose || pose == followingPose_) return pose;
  const Bodypart::CustomJointDrive& drive = overrideDrive ? *overrideDrive : defaultDrive;
  for (const PosePart& part : pose->parts) {
    Bodypart* limb = FindLimb(part.part);
    if (!limb) continue;
    limb->SetSlerpDrive(drive);
    engine::ConfigurableJoint* j = limb->joint.Get();
    if (!j) continue;
    // A manual localRot is already a joint target; a sampled one is a limb rotation and must be
    // converted through the joint's axes and the limb's start rotation.
    if (pose->isManual) {
      j->targetRotation = part.localRot;
    } else {
      JointExtensions::SetTargetRotation(*j, part.localRot, limb->startRotation());
    }
  }
  // A failed lookup returns before this point, so the earlier pose stays recorded and its targets
  // stay in force.
  followingPose_ = pose;
  return pose;
}

const Pose* Doll::TweenToPose(std::string_view poseName, float duration) {
  const Pose* pose = GetPose(poseName, false);
  if (!pose) return nullptr;
  for (const PosePart& part : pose->parts) {
    if (Bodypart* limb = FindLimb(part.part)) {
      engine::Tweens::LocalMove(limb->transform(), part.localPos, duration);
      engine::Tweens::LocalRotate(limb->transform(), part.localEul, duration, engine::RotateMode::Fast);
    }
  }
  return pose;
}

}  // namespace QuorvinExtra
