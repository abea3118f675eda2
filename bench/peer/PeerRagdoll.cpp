// Our half of the peer benchmark (bench/peer/run): one 20-limb ragdoll over a ground box at 50 Hz, the same
// scene bench/peer/godot/Ragdoll.gd builds in Godot 3 on its Bullet backend. Joints lock the limbs' positions
// and limit their turns (x ±40°, y and z ±50°); the "springs" variant adds a drive of stiffness 100 and
// damping 5 towards the rest pose, "soft" one of stiffness 10 without damping (the stiffest Godot's explicit
// springs survive). Two states: in flight (thrown up every 80 steps) and at rest on the ground (after 300
// steps). Prints one line per case: "<state> <joints> <microseconds per step>", then where
// the hip ended, to compare the two scenes' behaviour. Ours runs 10 solver iterations a step, Bullet's default,
// which the Godot project leaves as it is. One difference stays: our y and z limits make one elliptical cone
// (one row when the swing reaches it), Godot's 6-DOF joint two separate ±50° ranges (a row per axis).

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/TestRagdoll.h"

namespace {

using namespace engine;

constexpr int kDollLayer = 8;
constexpr int kSteps = 3000;

struct Result {
  double microseconds;
  Vec3 hip;
};

enum class Joints { Springs, Soft, Limits };

Result MicrosecondsPerStep(Joints joints, bool flight) {
  Engine engine;
  PhysicsWorld& physics = engine.Service<PhysicsWorld>();
  physics.IgnoreLayerCollision(kDollLayer, kDollLayer);
  physics.SetSolverIterations(10);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition(Vec3(0, -0.5f, 20));
  ground->AddComponent<BoxCollider>(Vec3(20, 1, 80));
  const JointDrive drive = joints == Joints::Springs ? JointDrive{100, 5, 3.4e38f}
                           : joints == Joints::Soft  ? JointDrive{10, 0, 3.4e38f}
                                                     : JointDrive{0, 0, 0};
  test::TestRagdoll doll = test::BuildRagdoll("Doll", Vec3(0, 1.0f, 0), kDollLayer, drive);
  physics.ResetSimulationState();
  auto launch = [&] {
    for (Rigidbody* r : doll.limbs) r->SetVelocity(Vec3(0, 5, 0));
  };
  const double step = 1.0 / 50.0;
  for (int i = 0; i < 300; ++i) engine.Frame(step);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSteps; ++i) {
    if (flight && i % 80 == 0) launch();
    engine.Frame(step);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds * 1e6 / kSteps, doll.limbs[0]->transform().position()};
}

}  // namespace

int main() {
  Log::SetConsoleEcho(false);
  for (bool flight : {true, false}) {
    for (Joints joints : {Joints::Springs, Joints::Soft, Joints::Limits}) {
      const Result r = MicrosecondsPerStep(joints, flight);
      const char* name = joints == Joints::Springs ? "springs" : joints == Joints::Soft ? "soft" : "limits";
      std::printf("%s %s %.1f hip %.2f %.2f %.2f\n", flight ? "flight" : "rest", name, r.microseconds, r.hip.x, r.hip.y,
                  r.hip.z);
    }
  }
  return 0;
}
