// Cost of one 50 Hz physics step in a level's worst case: one simulated 20-limb ragdoll (slerp drives on
// every joint, a spin motor on the hip), six kinematic ragdolls standing in a stack, a ground and a dozen
// static boxes. Measured through Engine::Frame, so the transform sync and contact delivery are included.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestRagdoll.h"

namespace {

using namespace engine;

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
  for (auto _ : state) level.Step();
}
BENCHMARK(BM_StepDollAtRest)->Unit(benchmark::kMicrosecond);

// The doll in flight: relaunched every 80 steps, spinning, landing and tumbling.
void BM_StepDollFlipping(benchmark::State& state) {
  Level level;
  int n = 0;
  for (auto _ : state) {
    if (n++ % 80 == 0) {
      state.PauseTiming();
      level.Launch();
      state.ResumeTiming();
    }
    level.Step();
  }
}
BENCHMARK(BM_StepDollFlipping)->Unit(benchmark::kMicrosecond);

}  // namespace
