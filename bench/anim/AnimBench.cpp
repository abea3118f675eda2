// Cost of sampling a 20-bone clip: the pose alone, onto a bound hierarchy, by path lookup, and a whole
// Animator step. A character runs one animator a frame, so the budget is a few microseconds.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

constexpr int kBones = 20;
constexpr int kKeys = 24;

// A chain of kBones bones (Bone0/Bone1/...), each keyed kKeys times over 1 s.
engine::AnimationClip MakeClip(std::vector<std::string>& paths) {
  engine::ClipBuilder b("bench");
  b.SetLength(1).SetLoop(true);
  std::string path;
  for (int i = 0; i < kBones; ++i) {
    path += (i ? "/" : "") + ("Bone" + std::to_string(i));
    paths.push_back(path);
    for (int k = 0; k < kKeys; ++k) {
      float t = static_cast<float>(k) / (kKeys - 1);
      b.AddRotationKey(path, t, engine::Vec3(10.0f * k, 3.0f * i, 0));
      if (i == 0) b.AddPositionKey(path, t, engine::Vec3(0, 0.01f * k, 0));
    }
  }
  return b.Build();
}

engine::GameObject* MakeRig() {
  engine::GameObject* root = engine::GameObject::Create("Rig");
  engine::Transform* parent = &root->transform();
  for (int i = 0; i < kBones; ++i)
    parent = &engine::GameObject::Create("Bone" + std::to_string(i), parent)->transform();
  return root;
}

// Times that hop around the clip, so the key search cannot ride a cache of the last index.
float TimeAt(int64_t i) { return static_cast<float>((i * 7919) % 1000) / 1000.0f; }

void BM_SamplePose20Bones(benchmark::State& state) {
  std::vector<std::string> paths;
  const engine::AnimationClip clip = MakeClip(paths);
  std::vector<engine::BonePose> pose;
  int64_t i = 0;
  for (auto _ : state) {
    clip.SamplePose(TimeAt(i++), pose);
    benchmark::DoNotOptimize(pose.data());
  }
}
BENCHMARK(BM_SamplePose20Bones);

void BM_ApplyBound20Bones(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine engine;
  std::vector<std::string> paths;
  auto clip = std::make_shared<const engine::AnimationClip>(MakeClip(paths));
  engine::GameObject* rig = MakeRig();
  engine::ClipBinding binding;
  binding.Bind(clip, rig->transform());
  int64_t i = 0;
  for (auto _ : state) binding.Apply(clip->WrapTime(TimeAt(i++)));
  benchmark::DoNotOptimize(rig);
}
BENCHMARK(BM_ApplyBound20Bones);

void BM_SampleByPath20Bones(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine engine;
  std::vector<std::string> paths;
  const engine::AnimationClip clip = MakeClip(paths);
  engine::GameObject* rig = MakeRig();
  int64_t i = 0;
  for (auto _ : state) clip.Sample(rig->transform(), TimeAt(i++));
  benchmark::DoNotOptimize(rig);
}
BENCHMARK(BM_SampleByPath20Bones);

void BM_AnimatorEvaluate20Bones(benchmark::State& state) {
  engine::Log::SetConsoleEcho(false);
  engine::Engine engine;
  std::vector<std::string> paths;
  engine::ClipLibrary::Install("bench", MakeClip(paths));
  engine::GameObject* rig = MakeRig();
  auto* animator = rig->AddComponent<engine::Animator>();
  animator->AddState({"run", "bench", 1, "pace", std::nullopt});
  animator->SetFloat("pace", 1.1f);
  animator->Play("run");
  for (auto _ : state) animator->Evaluate(1.0f / 60.0f);
  benchmark::DoNotOptimize(rig);
  engine::ClipLibrary::UnloadAll();
}
BENCHMARK(BM_AnimatorEvaluate20Bones);

}  // namespace
