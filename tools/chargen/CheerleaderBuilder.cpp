/*
 * Assembles the character in passes over one object tree, each relying on what earlier passes left
 * there. The limbs come first, because the locators and the body look up bones by path below the
 * root. The Animator and the Doll follow, and the game parts come last since they fetch both with
 * GetComponent and find the locators and the body by name. Passes hand nothing to each other
 * except through the root, so reordering them would leave references empty instead of failing to
 * compile.
 */
#include "tools/chargen/CheerleaderBuilder.h"

#include <string>
#include <vector>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/EnumNames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ragdoll/Bodypart.h"
#include "toolkit/ragdoll/Doll.h"
#include "tools/chargen/CheerClips.h"
#include "tools/chargen/CheerleaderLayout.h"
#include "tools/chargen/CheerleaderLook.h"

namespace chargen {
namespace {

using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Vec3;

// The meaning of colliderSize depends on the shape. For a capsule z is a direction index, 0 for x,
// 1 for y and 2 for z: the hip's 2 lays its capsule along local z, which her rest turn points
// sideways across the body.
void AddCollider(GameObject& go, const LimbLayout& l) {
  switch (l.shape) {
    case LimbShape::Capsule: {
      auto* c = go.AddComponent<engine::CapsuleCollider>(l.colliderSize.x, l.colliderSize.y,
                                                         static_cast<int>(l.colliderSize.z));
      c->center = l.colliderCenter;
      break;
    }
    case LimbShape::Sphere: go.AddComponent<engine::SphereCollider>(l.colliderSize.x)->center = l.colliderCenter; break;
    case LimbShape::Box: go.AddComponent<engine::BoxCollider>(l.colliderSize)->center = l.colliderCenter; break;
  }
}

// The hip's joint ties her to nothing and frees every axis: it exists for its drive, which the rig uses
// as the flip motor about the third axis (axis x secondary = hip-local z, the body's side axis).
void AddHipJoint(GameObject& go) {
  auto* j = go.AddComponent<engine::ConfigurableJoint>();
  j->axis = Vec3(1, 0, 0);
  j->secondaryAxis = Vec3(0, 1, 0);
  j->rotationDriveMode = engine::RotationDriveMode::XYAndZ;
  j->angularXDrive = engine::JointDrive{0, 0, 0};
  j->angularYZDrive = engine::JointDrive{0, 0, 0};
}

// Pins the limb to its parent and leaves only rotation, bounded by the table's limits: twist about
// the primary axis has separate low and high ends, while each swing has a single limit for both
// directions. One slerp drive acts on the whole rotation, unlike the hip's split drive.
void AddLimbJoint(GameObject& go, const LimbLayout& l, engine::Rigidbody* parentBody, const engine::JointDrive& hold) {
  auto* j = go.AddComponent<engine::ConfigurableJoint>();
  j->connectedBody = parentBody;
  j->axis = l.axis;
  j->secondaryAxis = l.secondaryAxis;
  j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
  j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
  j->lowAngularXLimit.limit = l.lowTwist;
  j->highAngularXLimit.limit = l.highTwist;
  j->angularYLimit.limit = l.swingY;
  j->angularZLimit.limit = l.swingZ;
  j->rotationDriveMode = engine::RotationDriveMode::Slerp;
  j->slerpDrive = hold;
}

}  // namespace

GameObject* CheerleaderBuilder::Build(engine::Transform* parent) {
  GameObject* root = GameObject::Create(kName, parent);
  AddLimbs(*root);
  AddLocators(*root);
  CheerleaderLook::AddBody(*root);
  AddAnimator(*root);
  AddDoll(*root);
  AddGameParts(*root);
  return root;
}

void CheerleaderBuilder::AddLimbs(GameObject& root) {
  // A fresh doll holds her rest (standing) pose with the same drive the doll chases poses with.
  const engine::JointDrive hold = QuorvinExtra::Doll().defaultDrive.ToJointDrive();
  // Holds the limbs in table order, so a row's parent index is also an index into this list. That
  // works only while each parent's row comes before its children; a child listed first would read
  // past the end.
  std::vector<GameObject*> made;
  for (const LimbLayout& l : CheerleaderLayout::Limbs()) {
    engine::Transform* under = l.parent < 0 ? &root.transform() : &made[static_cast<size_t>(l.parent)]->transform();
    GameObject* go = GameObject::Create(std::string(engine::EnumToName(l.part)), under);
    go->layer = CheerleaderLayout::kLimbLayer;
    go->transform().SetLocalPositionAndRotation(CheerleaderLayout::RestLocalPosition(l.part),
                                                CheerleaderLayout::RestLocalRotation(l.part));
    AddCollider(*go, l);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(CheerleaderLayout::MassOf(l.part));
    // Only the hip has a negative parent. It hangs under the root, which has no limb body to
    // connect to, so it gets the free joint.
    if (l.parent < 0) {
      AddHipJoint(*go);
    } else {
      AddLimbJoint(*go, l, made[static_cast<size_t>(l.parent)]->GetComponent<engine::Rigidbody>(), hold);
    }
    go->AddComponent<CheerBodypart>()->Setup();
    made.push_back(go);
  }
  // The shadow follows the hip, which is where she is while she flies.
  made.front()->AddComponent<engine::BlobShadow>()->radius = 0.42f;
}

void CheerleaderBuilder::AddLocators(GameObject& root) {
  for (const LocatorLayout& loc : CheerleaderLayout::Locators()) {
    // The bone is found by the same path the clips use, so AddLimbs must have run. A locator whose
    // bone is not found is left out and the rest are still made.
    engine::Transform* bone = root.transform().Find(CheerleaderLayout::PathOf(loc.bone));
    if (!bone) continue;
    GameObject* go = GameObject::Create(loc.name, bone);
    // Upright in the body frame, so the hip's locator looks where she faces whatever the hip's own turn.
    go->transform().SetPositionAndRotation(root.transform().TransformPoint(loc.restPosition),
                                           root.transform().rotation());
  }
}

void CheerleaderBuilder::AddAnimator(GameObject& root) {
  auto* animator = root.AddComponent<engine::Animator>();
  for (const CheerClips::StateEntry& s : CheerClips::States()) {
    engine::AnimatorState state;
    state.name = s.state;
    state.clip = s.clip;
    state.speed = s.speed;
    state.timeParameter = s.timeParameter;
    animator->states.push_back(state);
    // Only states driven by a parameter declare one, starting at 0, the beginning of the clip in
    // normalised time. Nothing here merges repeats, so two states naming the same parameter would
    // add it twice.
    if (!s.timeParameter.empty()) animator->parameters.push_back({s.timeParameter, 0});
  }
  animator->defaultState = CheerClips::kSpawnState;
  // Comes after the states, parameters and default state are all filled in, so that it works from
  // the complete set.
  animator->Rebuild();
}

// Needs the Animator and the Doll already on the root. Inside, the wrapper is added before the rig
// that points to it, and the rig before the Cheerleader that points to the rig.
void CheerleaderBuilder::AddGameParts(GameObject& root) {
  root.AddComponent<QuorvinExtra::AnimatorWrapper>()->animator = root.GetComponent<engine::Animator>();
  auto* rig = root.AddComponent<CheerRig>();
  rig->root = &root.transform();
  rig->anim = root.GetComponent<QuorvinExtra::AnimatorWrapper>();
  rig->doll = root.GetComponent<QuorvinExtra::Doll>();
  auto* cheer = root.AddComponent<Cheerleader>();
  cheer->rig = rig;
  engine::Transform& t = root.transform();
  if (engine::Transform* body = t.Find("Body"))
    cheer->skinMR = body->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  // Turns a locator's name into its full path by way of the table, so moving a locator to another
  // bone needs no change here. MedalLocator, for instance, resolves to
  // Hip/Spine/Spine1/Spine2/MedalLocator. A name the table lacks gives an empty reference.
  auto locator = [&](const char* name) -> engine::Ref<engine::Transform> {
    for (const LocatorLayout& loc : CheerleaderLayout::Locators()) {
      if (loc.name == std::string(name)) return t.Find(CheerleaderLayout::PathOf(loc.bone) + "/" + name);
    }
    return {};
  };
  cheer->medalLocator = locator("MedalLocator");
  cheer->hatLocator = locator("HatLocator");
  cheer->chestFrontLocator = locator("ChestFrontLocator");
  cheer->hipForwardLocator = locator("HipForwardLocator");
}

void CheerleaderBuilder::AddDoll(GameObject& root) {
  auto* doll = root.AddComponent<QuorvinExtra::Doll>();
  doll->poseHolder = engine::AssetRef<QuorvinExtra::PoseHolder>(kPoseLibrary);
  // The search for body parts relies on the CheerBodypart that AddLimbs put on each limb, so the
  // doll cannot be set up on a bare root.
  doll->FindBodyparts();
  doll->DistributeMass();
  doll->CorrectMassScales();
}

}  // namespace chargen
