// What the flip controller pays per frame for the doll's poses: asking again for the pose already
// followed (the common case, every frame), switching between two poses (drives and targets of every limb
// rewritten), and sampling one template on a fresh copy of the character (once per template per run).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "tests/engine/physics/TestRagdoll.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/ragdoll/Doll.h"
#include "toolkit/ragdoll/RagdollComponents.h"

namespace {

using namespace engine;
using QuorvinExtra::Bodypart;
using QuorvinExtra::Doll;
using QuorvinExtra::PoseHolder;

constexpr const char* kTemplate = "BenchDoll";
constexpr const char* kClip = "BenchPoses";
constexpr const char* kLibrary = "BenchPoseLibrary";

// Scene registers this as the factory for kTemplate, so it has to work with or without a parent.
// Each limb gets its Bodypart and Setup before FindBodyparts runs on the finished hierarchy.
GameObject* BuildDoll(Transform* parent) {
  test::TestRagdoll built = test::BuildRagdoll(kTemplate, Vec3(0, 1, 0), 8, JointDrive{100, 5, 9999});
  if (parent) built.root->transform().SetParent(parent, false);
  for (Rigidbody* limb : built.limbs) limb->gameObject().AddComponent<Bodypart>()->Setup();
  auto* doll = built.root->AddComponent<Doll>();
  // Refers to the library by name: Scene installs it only after this doll has been built, so no
  // pose can be followed before Scene's constructor ends.
  doll->poseHolder = AssetRef<PoseHolder>(kLibrary);
  doll->FindBodyparts();
  return built.root;
}

struct Scene {
  std::unique_ptr<Engine> engine;
  Doll* doll = nullptr;

  // The order matters: the template must be registered before Instantiate, and the clip needs the
  // built doll, because its keys are addressed by the limbs' paths.
  Scene() {
    Log::SetConsoleEcho(false);
    engine = std::make_unique<Engine>();
    QuorvinExtra::RegisterRagdollComponents();
    TemplateRegistry::Register(kTemplate, BuildDoll);
    doll = Instantiate(kTemplate)->GetComponent<Doll>();

    // Two poses, one second apart, keying every limb.
    ClipBuilder clip(kClip);
    for (const auto& limb : doll->bodyparts) {
      // Paths are relative to the doll's own transform, not to the scene.
      const std::string path = *QuorvinExtra::ObjectExtensions::GetPathFrom(&limb->transform(), &doll->transform());
      clip.AddRotationKey(path, 0, Vec3(10, 0, 0)).AddRotationKey(path, 1, Vec3(-20, 0, 15));
    }
    ClipLibrary::Install(kClip, clip.Build());
    auto library = std::make_unique<PoseHolder>();
    library->prefab = kTemplate;
    // "curl" reads the keys at time 0, (10, 0, 0), and "straight" those at time 1, (-20, 0, 15),
    // so switching changes the target of every limb.
    for (const auto& [name, time] : {std::pair{"curl", 0.0f}, std::pair{"straight", 1.0f}}) {
      QuorvinExtra::PoseTemplate t;
      t.name = name;
      t.clip = kClip;
      t.time = time;
      t.normalizedTime = false;
      library->templates.push_back(t);
    }
    PoseHolder::Install(kLibrary, std::move(library));
  }
  // The engine goes first, while the names its doll refers to still exist. The three entries are
  // then removed by hand because they are registered outside the engine, and the next Scene reuses
  // the same names.
  ~Scene() {
    engine.reset();
    TemplateRegistry::Unregister(kTemplate);
    ClipLibrary::Unload(kClip);
    PoseHolder::Unload(kLibrary);
  }
};

// The untimed first call makes the switch to "curl", so each timed call asks for the pose already
// followed.
void BM_FollowPoseRepeat(benchmark::State& state) {
  Scene scene;
  scene.doll->FollowPose("curl");
  for (auto _ : state) benchmark::DoNotOptimize(scene.doll->FollowPose("curl"));
}
BENCHMARK(BM_FollowPoseRepeat);

void BM_FollowPoseSwitch(benchmark::State& state) {
  Scene scene;
  scene.doll->FollowPose("straight");
  // Starting opposite to the pose set above makes the first timed call a real switch too.
  bool curl = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.doll->FollowPose(curl ? "curl" : "straight"));
    curl = !curl;
  }
}
BENCHMARK(BM_FollowPoseSwitch);

void BM_SampleTemplate(benchmark::State& state) {
  Scene scene;
  // Looked up once outside the loop, so only the sampling is timed; index 0 is "curl".
  const QuorvinExtra::PoseTemplate& t = PoseHolder::Get(kLibrary)->templates[0];
  for (auto _ : state) benchmark::DoNotOptimize(t.CreateFromTemplate(kTemplate, true));
}
BENCHMARK(BM_SampleTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
