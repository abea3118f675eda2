// Cost of one 50 Hz physics step in a level's worst case: one simulated 20-limb ragdoll (slerp drives on
// every joint, a spin motor on the hip), six kinematic ragdolls standing in a stack, a ground and a dozen
// static boxes. Measured through Engine::Frame, so the transform sync and contact delivery are included.
// "allocs_per_step" counts the heap allocations of a step, ours (operator new) and Bullet's (its aligned
// allocator), once the scene has settled: a steady step should need none.

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestRagdoll.h"

std::atomic<long long> gAllocations{0};

// g++ sees our operator new's malloc meet free through inlining and takes it for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

void* CountedAlloc(size_t size, int alignment) {
  ++gAllocations;
  void* p = nullptr;
  return posix_memalign(&p, static_cast<size_t>(std::max(alignment, 16)), size) == 0 ? p : nullptr;
}
void CountedFree(void* p) { std::free(p); }

// Bullet's allocator must be set before the first Bullet object exists.
[[maybe_unused]] const bool kCounting = [] {
  btAlignedAllocSetCustomAligned(&CountedAlloc, &CountedFree);
  return true;
}();

/// Heap allocations per step over the timed loop.
void CountAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_step"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

constexpr int kDollLayer = 8;   // the active doll's limbs ignore each other
constexpr int kStackLayer = 9;  // the stacked, kinematic dolls

struct Level {
  std::unique_ptr<Engine> engine;
  test::TestRagdoll active;
  ConfigurableJoint* spin = nullptr;

  Level() {
    Log::SetConsoleEcho(false);
    engine = std::make_unique<Engine>();
    PhysicsWorld& physics = engine->Service<PhysicsWorld>();
    physics.SetGravity(Vec3(0, -5.75f, 0));
    physics.IgnoreLayerCollision(kDollLayer, kDollLayer);
    physics.IgnoreLayerCollision(kStackLayer, kStackLayer);

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(Vec3(0, -0.5f, 20));
    ground->AddComponent<BoxCollider>(Vec3(20, 1, 80));
    for (int i = 0; i < 12; ++i) {
      GameObject* box = GameObject::Create("Box" + std::to_string(i));
      box->transform().SetPosition(Vec3((i % 2 ? 3.0f : -3.0f), 0.5f, 4.0f * i));
      box->AddComponent<BoxCollider>(Vec3(1, 1, 2));
    }
    for (int i = 0; i < 6; ++i) {
      test::TestRagdoll stacked = test::BuildRagdoll("Stacked" + std::to_string(i), Vec3(0, 1.0f + 1.9f * i, 30),
                                                     kStackLayer, JointDrive{100, 5, 9999});
      stacked.SetKinematic(true);
    }
    active = test::BuildRagdoll("Active", Vec3(0, 1.0f, 0), kDollLayer, JointDrive{100, 5, 9999});
    spin = active.limbs[0]->gameObject().AddComponent<ConfigurableJoint>();  // world motor, every motion free
    spin->angularYZDrive = JointDrive{0, 10, 3.4e38f};
    physics.ResetSimulationState();
  }

  // Launches the active doll towards the stack with the hip motor spinning it, as a flip does.
  void Launch() {
    for (Rigidbody* r : active.limbs) r->SetVelocity(Vec3(0, 5, 4));
    spin->targetAngularVelocity = Vec3(0, 0, -5.25f);
  }
  void Step() { engine->Frame(1.0 / 50.0); }
};

// The doll lying on the ground after a fall, drives holding its pose.
void BM_StepDollAtRest(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 300; ++i) level.Step();
  const long long before = gAllocations.load();
  for (auto _ : state) level.Step();
  CountAllocations(state, before);
}
BENCHMARK(BM_StepDollAtRest)->Unit(benchmark::kMicrosecond);

// The doll in flight: relaunched every 80 steps, spinning, landing and tumbling.
void BM_StepDollFlipping(benchmark::State& state) {
  Level level;
  for (int i = 0; i < 160; ++i) {  // two flights first, so buffers have grown to a flight's size
    if (i % 80 == 0) level.Launch();
    level.Step();
  }
  int n = 0;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    if (n++ % 80 == 0) {
      state.PauseTiming();
      level.Launch();
      state.ResumeTiming();
    }
    level.Step();
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_StepDollFlipping)->Unit(benchmark::kMicrosecond);

}  // namespace
