#pragma once
// A five-limb doll (hip box on the ground, spine, head, two arms) registered as the template the pose
// library samples on, a clip with a few poses and a pose library over it, all removed again after the
// test. Frames run one fixed step of 1/50 s each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "toolkit/ragdoll/Doll.h"
#include "toolkit/ragdoll/ManualPose.h"
#include "toolkit/ragdoll/PoseHolder.h"
#include "toolkit/ragdoll/RagdollComponents.h"

namespace QuorvinExtra::test {

using engine::Quat;
using engine::Vec3;

class RagdollFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 50.0;
  static constexpr const char* kTemplate = "RagdollTestDoll";
  static constexpr const char* kClip = "RagdollTestPoses";
  static constexpr const char* kLibrary = "RagdollTestLibrary";
  static constexpr const char* kManualCurl = "RagdollTestCurl";
  static constexpr const char* kManualWave = "RagdollTestWave";
  static constexpr int kLimbLayer = 9;
  static constexpr float kTotalMass = 10;

  // Bone paths under the doll's root, as the clip keys them.
  static constexpr const char* kSpinePath = "Doll_Hip/Doll_Spine";
  static constexpr const char* kLeftArmPath = "Doll_Hip/Doll_Spine/Doll_LeftArm";
  static constexpr const char* kRightArmPath = "Doll_Hip/Doll_Spine/Doll_RightArm";

  RagdollFixture() {
    engine::Log::SetConsoleEcho(false);
    logListener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
      if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    RegisterRagdollComponents();
    physics().IgnoreLayerCollision(kLimbLayer, kLimbLayer);
    builds = 0;
    engine::TemplateRegistry::Register(kTemplate, [](engine::Transform* parent) {
      ++builds;
      return BuildDoll(parent);
    });
    InstallClip();
    InstallLibrary();
  }

  ~RagdollFixture() override {
    engine::TemplateRegistry::Unregister(kTemplate);
    engine::Log::RemoveListener(logListener_);
    engine::Log::SetConsoleEcho(true);
  }

  engine::PhysicsWorld& physics() { return engine.Service<engine::PhysicsWorld>(); }

  /// Runs `n` frames of one fixed step each.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  /// A static floor whose top face is at y = 0.
  static engine::GameObject* Ground() {
    engine::GameObject* g = engine::GameObject::Create("Ground");
    g->transform().SetPosition(Vec3(0, -0.5f, 0));
    g->AddComponent<engine::BoxCollider>(Vec3(40, 1, 40));
    return g;
  }

  /// The doll, built the way the authoring tools would: limbs set up from their names, the masses shared
  /// out by bone, the mass scales corrected. The arms' joints use other axes than the default, so joint
  /// targets are checked against a non-trivial joint frame.
  static engine::GameObject* BuildDoll(engine::Transform* parent) {
    using namespace engine;
    GameObject* root = GameObject::Create(kTemplate, parent);
    auto limb = [](const char* name, Transform* under, const Vec3& local) {
      GameObject* go = GameObject::Create(name, under);
      go->layer = kLimbLayer;
      go->transform().SetLocalPosition(local);
      return go;
    };
    auto jointTo = [](GameObject* go, Rigidbody* parentBody, const Vec3& axis, const Vec3& secondary) {
      auto* j = go->AddComponent<ConfigurableJoint>();
      j->connectedBody = parentBody;
      j->axis = axis;
      j->secondaryAxis = secondary;
      j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
      j->rotationDriveMode = RotationDriveMode::Slerp;
      j->slerpDrive = JointDrive{100, 5, 9999};
    };

    GameObject* hip = limb("Doll_Hip", &root->transform(), Vec3(0, 0.1f, 0));
    hip->AddComponent<BoxCollider>(Vec3(0.3f, 0.2f, 0.2f));
    auto* hipBody = hip->AddComponent<Rigidbody>();

    GameObject* spine = limb("Doll_Spine", &hip->transform(), Vec3(0, 0.1f, 0));
    spine->AddComponent<CapsuleCollider>(0.06f, 0.5f, 1)->center = Vec3(0, 0.25f, 0);
    auto* spineBody = spine->AddComponent<Rigidbody>();
    jointTo(spine, hipBody, Vec3(1, 0, 0), Vec3(0, 1, 0));

    GameObject* head = limb("Head", &spine->transform(), Vec3(0, 0.5f, 0));  // no prefix: matched whole
    head->AddComponent<SphereCollider>(0.1f)->center = Vec3(0, 0.11f, 0);
    head->AddComponent<Rigidbody>();
    jointTo(head, spineBody, Vec3(1, 0, 0), Vec3(0, 1, 0));

    for (float side : {-1.0f, 1.0f}) {
      GameObject* arm =
          limb(side < 0 ? "Doll_LeftArm" : "Doll_RightArm", &spine->transform(), Vec3(0.08f * side, 0.45f, 0));
      arm->AddComponent<CapsuleCollider>(0.04f, 0.35f, 0)->center = Vec3(0.2f * side, 0, 0);
      arm->AddComponent<Rigidbody>();
      jointTo(arm, spineBody, glm::normalize(Vec3(0.3f, 0, 1)), Vec3(0, 1, 0.2f));
    }

    for (GameObject* go : Limbs(root)) go->AddComponent<QuorvinExtra::Bodypart>()->Setup();
    auto* doll = root->AddComponent<QuorvinExtra::Doll>();
    doll->poseHolder = AssetRef<PoseHolder>(kLibrary);
    doll->FindBodyparts();
    for (auto& p : doll->bodyparts) p->rb->SetMass(kTotalMass / static_cast<float>(doll->bodyparts.size()));
    doll->DistributeMass();
    doll->CorrectMassScales();
    return root;
  }

  /// The limb objects under a doll root, depth first.
  static std::vector<engine::GameObject*> Limbs(engine::GameObject* root) {
    std::vector<engine::GameObject*> out;
    for (engine::Rigidbody* b : root->GetComponentsInChildren<engine::Rigidbody>(true)) out.push_back(&b->gameObject());
    return out;
  }

  /// The clip: rest at 0 s, "raised" (arms up, a slight lean) at 0.5 s, "bowed" at 1 s, held to 2 s.
  static void InstallClip() {
    engine::ClipBuilder b(kClip);
    b.SetLength(2).SetLoop(false);
    for (const char* path : {kSpinePath, kLeftArmPath, kRightArmPath}) b.AddRotationKey(path, 0, Vec3(0));
    b.AddRotationKey(kSpinePath, 0.5f, kRaisedSpine).AddRotationKey(kSpinePath, 1, kBowedSpine);
    b.AddRotationKey(kLeftArmPath, 0.5f, kRaisedLeftArm).AddRotationKey(kLeftArmPath, 1, Vec3(0, 0, 0));
    b.AddRotationKey(kRightArmPath, 0.5f, kRaisedRightArm).AddRotationKey(kRightArmPath, 1, Vec3(0, 0, 0));
    engine::ClipLibrary::Install(kClip, b.Build());
  }

  static PoseTemplate Template(const char* name, float time, bool normalized, const char* clip = kClip) {
    PoseTemplate t;
    t.name = name;
    t.clip = clip;
    t.time = time;
    t.normalizedTime = normalized;
    return t;
  }

  static void InstallLibrary() {
    auto curl = std::make_unique<ManualPose>();
    curl->pose.name = "curl";
    curl->pose.isManual = true;
    curl->pose.parts.push_back(
        PosePart{PartName::LeftArm, Vec3(0), Vec3(0, 0, 300), engine::math::FromEuler(0, 0, 300)});
    ManualPose::Install(kManualCurl, std::move(curl));
    auto wave = std::make_unique<ManualPose>();
    wave->pose.name = "wave";
    wave->pose.isManual = true;
    ManualPose::Install(kManualWave, std::move(wave));

    auto library = std::make_unique<PoseHolder>();
    library->prefab = kTemplate;
    library->templates.push_back(Template("raised", 0.5f, false));
    library->templates.push_back(Template("raised-normalised", 1, true));  // 1 ÷ 2 s: the 0.5 s pose
    library->templates.push_back(Template("bowed", 1, false));
    library->templates.push_back(Template("curl", 1, false));
    PoseTemplate masked = Template("masked", 0.5f, false);
    masked.mask = TransformMask{{{kLeftArmPath, false}, {kRightArmPath, true}}};
    library->templates.push_back(masked);
    library->templates.push_back(Template("broken", 0, false, "NoSuchClip"));
    library->manuals = {engine::AssetRef<ManualPose>(kManualCurl), engine::AssetRef<ManualPose>(kManualWave)};
    PoseHolder::Install(kLibrary, std::move(library));
  }

  /// A doll from the template, standing on its hip at the origin.
  Doll* SpawnDoll() {
    engine::GameObject* go = engine::Instantiate(kTemplate);
    return go ? go->GetComponent<Doll>() : nullptr;
  }

  static Bodypart* Limb(const Doll& doll, PartName name) {
    for (const auto& p : doll.bodyparts) {
      if (p && p->partName == name) return p.Get();
    }
    return nullptr;
  }

  /// Largest distance between the two ends of any joint of the doll, metres.
  static float WorstJointGap(const Doll& doll) {
    float worst = 0;
    for (const auto& p : doll.bodyparts) {
      engine::ConfigurableJoint* j = p->joint.Get();
      if (!j) continue;
      const Vec3 own = j->transform().TransformPoint(j->anchor);
      const Vec3 other = j->connectedBody->transform().TransformPoint(j->connectedAnchor);
      worst = std::max(worst, glm::length(own - other));
    }
    return worst;
  }

  /// Fastest limb, m/s.
  static float FastestLimb(const Doll& doll) {
    float fastest = 0;
    for (const auto& p : doll.bodyparts) fastest = std::max(fastest, glm::length(p->rb->velocity()));
    return fastest;
  }

  static inline const Vec3 kRaisedSpine{10, 0, 0};
  static inline const Vec3 kBowedSpine{30, 0, 0};
  static inline const Vec3 kRaisedLeftArm{0, 0, -40};
  static inline const Vec3 kRaisedRightArm{0, 0, 40};
  static inline int builds = 0;

  std::vector<std::string> errors;
  engine::Engine engine;

 private:
  int logListener_ = 0;
};

}  // namespace QuorvinExtra::test
