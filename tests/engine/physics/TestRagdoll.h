#pragma once
// A 20-limb humanoid ragdoll built the way the game's character is: nested limb objects, one collider and
// one body per limb, each limb jointed to its parent limb (linear locked, angular limited, slerp drive),
// masses from the game's relative mass table over a 20 kg doll. Shared by the physics tests and benchmark.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

/// The built doll: its root object and the limbs in building order (the hip first).
struct TestRagdoll {
  GameObject* root = nullptr;
  std::vector<Rigidbody*> limbs;
  std::vector<ConfigurableJoint*> joints;

  /// Switches every limb between kinematic and simulated.
  void SetKinematic(bool kinematic) {
    for (Rigidbody* r : limbs) r->SetKinematic(kinematic);
  }
};

/// Builds a standing doll whose hip is at `hip`, every limb on `layer`, every joint with `drive`.
inline TestRagdoll BuildRagdoll(const std::string& name, const Vec3& hip, int layer, const JointDrive& drive) {
  enum Shape { kCapsuleX, kCapsuleY, kSphere, kBox };
  struct Limb {
    const char* name;
    int parent;
    Vec3 offset;  // from the parent limb's origin
    Shape shape;
    float length;  // along the bone, signed (negative: towards -x or -y)
    float radius;
    float mass;  // relative
  };
  static const Limb kLimbs[] = {
      {"Hip", -1, {0, 0, 0}, kCapsuleX, 0.30f, 0.10f, 1.0f},
      {"Spine", 0, {0, 0.12f, 0}, kCapsuleY, 0.15f, 0.08f, 0.5f},
      {"Spine1", 1, {0, 0.15f, 0}, kCapsuleY, 0.15f, 0.08f, 0.5f},
      {"Spine2", 2, {0, 0.15f, 0}, kCapsuleY, 0.18f, 0.09f, 0.5f},
      {"Neck", 3, {0, 0.18f, 0}, kCapsuleY, 0.10f, 0.04f, 0.2f},
      {"Head", 4, {0, 0.10f, 0}, kSphere, 0.22f, 0.11f, 0.25f},
      {"LeftUpLeg", 0, {-0.1f, -0.05f, 0}, kCapsuleY, -0.42f, 0.06f, 0.5f},
      {"LeftLeg", 6, {0, -0.42f, 0}, kCapsuleY, -0.42f, 0.05f, 0.25f},
      {"LeftFoot", 7, {0, -0.42f, 0}, kBox, -0.06f, 0.04f, 0.07f},
      {"RightUpLeg", 0, {0.1f, -0.05f, 0}, kCapsuleY, -0.42f, 0.06f, 0.5f},
      {"RightLeg", 9, {0, -0.42f, 0}, kCapsuleY, -0.42f, 0.05f, 0.25f},
      {"RightFoot", 10, {0, -0.42f, 0}, kBox, -0.06f, 0.04f, 0.07f},
      {"LeftShoulder", 3, {-0.05f, 0.12f, 0}, kCapsuleX, -0.10f, 0.04f, 0.1f},
      {"LeftArm", 12, {-0.1f, 0, 0}, kCapsuleX, -0.26f, 0.04f, 0.1f},
      {"LeftForeArm", 13, {-0.26f, 0, 0}, kCapsuleX, -0.24f, 0.035f, 0.075f},
      {"LeftHand", 14, {-0.24f, 0, 0}, kBox, -0.08f, 0.03f, 0.02f},
      {"RightShoulder", 3, {0.05f, 0.12f, 0}, kCapsuleX, 0.10f, 0.04f, 0.1f},
      {"RightArm", 16, {0.1f, 0, 0}, kCapsuleX, 0.26f, 0.04f, 0.1f},
      {"RightForeArm", 17, {0.26f, 0, 0}, kCapsuleX, 0.24f, 0.035f, 0.075f},
      {"RightHand", 18, {0.24f, 0, 0}, kBox, 0.08f, 0.03f, 0.02f},
  };
  constexpr float kTotalMass = 20.0f;
  constexpr float kMassSum = 5.18f;

  TestRagdoll doll;
  doll.root = GameObject::Create(name);
  doll.root->transform().SetPosition(hip);
  for (const Limb& l : kLimbs) {
    Transform* parent =
        l.parent < 0 ? &doll.root->transform() : &doll.limbs[static_cast<size_t>(l.parent)]->transform();
    GameObject* go = GameObject::Create(name + "_" + l.name, parent);
    go->layer = layer;
    go->transform().SetLocalPosition(l.offset);
    const float half = l.length * 0.5f;
    switch (l.shape) {
      case kCapsuleX: {
        auto* c = go->AddComponent<CapsuleCollider>(l.radius, std::abs(l.length), 0);
        if (l.parent >= 0) c->center = Vec3(half, 0, 0);
        break;
      }
      case kCapsuleY:
        go->AddComponent<CapsuleCollider>(l.radius, std::abs(l.length), 1)->center = Vec3(0, half, 0);
        break;
      case kSphere: go->AddComponent<SphereCollider>(l.radius)->center = Vec3(0, l.radius, 0); break;
      case kBox: {
        const bool foot = std::string(l.name).find("Foot") != std::string::npos;
        auto* c = go->AddComponent<BoxCollider>(foot ? Vec3(0.08f, 0.06f, 0.2f) : Vec3(0.08f, 0.03f, 0.06f));
        c->center = foot ? Vec3(0, -0.03f, 0.05f) : Vec3(half, 0, 0);
        break;
      }
    }
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(kTotalMass * l.mass / kMassSum);
    if (l.parent >= 0) {
      auto* j = go->AddComponent<ConfigurableJoint>();
      j->connectedBody = doll.limbs[static_cast<size_t>(l.parent)];
      j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
      j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Limited;
      j->lowAngularXLimit.limit = -40;
      j->highAngularXLimit.limit = 40;
      j->angularYLimit.limit = 50;
      j->angularZLimit.limit = 50;
      j->rotationDriveMode = RotationDriveMode::Slerp;
      j->slerpDrive = drive;
      doll.joints.push_back(j);
    }
    doll.limbs.push_back(body);
  }
  return doll;
}

/// Largest distance between the two ends of any joint of the doll, metres (0 when every joint holds).
inline float WorstJointGap(const TestRagdoll& doll) {
  float worst = 0;
  for (ConfigurableJoint* j : doll.joints) {
    const Vec3 own = j->transform().TransformPoint(j->anchor);
    const Vec3 other = j->connectedBody->transform().TransformPoint(j->connectedAnchor);
    worst = std::max(worst, glm::length(own - other));
  }
  return worst;
}

}  // namespace engine::test
