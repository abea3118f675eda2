// Bodies drawn between fixed steps: at 60 frames a second over 50 steps a second the drawn pose moves on
// every frame and lies between the last two step poses, a teleport is drawn where it lands, and the
// simulation (what game code reads and what the next step starts from) is the same bit for bit as
// without blending.

#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestRagdoll.h"

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The renderer collects the frame at this order of FrameStage::Render, between the blend and the restore.
constexpr int kDrawOrder = 1000;

// Records, per frame, where the renderer would see a transform and where the simulation left it.
struct Watch {
  Engine& engine;
  Transform* target = nullptr;
  std::vector<Vec3> drawn;      // at the render hook
  std::vector<Vec3> simulated;  // after the frame
  std::vector<Vec3> steps;      // after every physics step
  int drawHook = 0;
  int stepHook = 0;

  Watch(Engine& e, Transform& t) : engine(e), target(&t) {
    RenderSystem& render = engine.Service<RenderSystem>();
    drawHook = engine.AddHook(
        FrameStage::Render, [this, &render] { drawn.push_back(render.drawOffsets.DrawPosition(*target)); }, kDrawOrder);
    stepHook = engine.AddHook(FrameStage::FixedTweens, [this] { steps.push_back(target->position()); });
  }
  ~Watch() {
    engine.RemoveHook(drawHook);
    engine.RemoveHook(stepHook);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Frame(kFrame);
      simulated.push_back(target->position());
    }
  }
};

class DrawPosesTest : public PhysicsFixture {
 protected:
  // A ball gliding along +x at 3 m/s with nothing to touch.
  Rigidbody* Glider() {
    Rigidbody* b = Ball("Glider", Vec3(0, 5, 0));
    b->SetUseGravity(false);
    b->SetVelocity(Vec3(3, 0, 0));
    return b;
  }
};

int RepeatedFrames(const std::vector<Vec3>& drawn) {
  int repeats = 0;
  for (size_t i = 1; i < drawn.size(); ++i) repeats += drawn[i] == drawn[i - 1] ? 1 : 0;
  return repeats;
}

TEST_F(DrawPosesTest, AMovingBodyIsDrawnSomewhereNewOnEveryFrameBetweenItsLastTwoSteps) {
  Rigidbody* b = Glider();
  Watch watch(engine, b->transform());
  watch.Frames(2);  // the body enters the world and has two step poses
  const size_t firstDrawn = watch.drawn.size();
  const size_t firstStep = watch.steps.size();
  std::vector<size_t> stepsBefore;  // steps recorded up to each watched frame
  for (int i = 0; i < 60; ++i) {
    watch.Frames(1);
    stepsBefore.push_back(watch.steps.size());
  }
  ASSERT_GE(stepsBefore.back() - firstStep, 49u);
  const std::vector<Vec3> drawn(watch.drawn.begin() + static_cast<long>(firstDrawn), watch.drawn.end());
  EXPECT_EQ(RepeatedFrames(drawn), 0);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const size_t n = stepsBefore[i];
    ASSERT_GE(n, 2u);
    const float lo = watch.steps[n - 2].x;
    const float hi = watch.steps[n - 1].x;
    EXPECT_GE(drawn[i].x, lo - 1e-5f) << "frame " << i;
    EXPECT_LE(drawn[i].x, hi + 1e-5f) << "frame " << i;
    // What the game reads after the frame is the last step's pose, never the blend.
    EXPECT_EQ(watch.simulated[firstDrawn + i], watch.steps[n - 1]) << "frame " << i;
  }
}

TEST_F(DrawPosesTest, AfterFramesThatWereNotDrawnTheBlendStartsFromTheStepsSince) {
  Rigidbody* b = Glider();
  Watch watch(engine, b->transform());
  RenderSystem& render = engine.Service<RenderSystem>();
  watch.Frames(10);
  // As a headless stretch: half a second of steps with no frame drawn, the body 1.5 m on.
  render.SetDrawFrames(false);
  watch.Frames(30);
  render.SetDrawFrames(true);
  const size_t firstDrawn = watch.drawn.size();
  std::vector<size_t> stepsBefore;
  for (int i = 0; i < 12; ++i) {
    watch.Frames(1);
    stepsBefore.push_back(watch.steps.size());
  }
  for (size_t i = 0; i < stepsBefore.size(); ++i) {
    const size_t n = stepsBefore[i];
    const float x = watch.drawn[firstDrawn + i].x;
    EXPECT_GE(x, watch.steps[n - 2].x - 1e-5f) << "frame " << i << " after drawing again";
    EXPECT_LE(x, watch.steps[n - 1].x + 1e-5f) << "frame " << i << " after drawing again";
  }
  EXPECT_GT(physics().drawPoses().blendedCount(), 0);
}

TEST_F(DrawPosesTest, WithoutInterpolationOneFrameInSixRepeats) {
  Rigidbody* b = Glider();
  b->SetInterpolate(false);
  Watch watch(engine, b->transform());
  watch.Frames(62);
  const std::vector<Vec3> drawn(watch.drawn.begin() + 2, watch.drawn.end());
  EXPECT_EQ(RepeatedFrames(drawn), 10);
  EXPECT_EQ(physics().drawPoses().blendedCount(), 0);
}

TEST_F(DrawPosesTest, ATeleportIsDrawnWhereItLandsWithoutSmearingAcross) {
  Rigidbody* b = Glider();
  Watch watch(engine, b->transform());
  watch.Frames(20);
  // Someone moves the body 100 m on in a frame's Update; from then on nothing may be drawn in the gap.
  const int hook = engine.AddHook(FrameStage::Update, [b] { b->transform().SetPosition(Vec3(100, 5, 0)); });
  watch.Frames(1);
  engine.RemoveHook(hook);
  const size_t afterJump = watch.drawn.size() - 1;
  watch.Frames(10);
  for (size_t i = afterJump; i < watch.drawn.size(); ++i) {
    EXPECT_GE(watch.drawn[i].x, 100.0f) << "frame " << i - afterJump << " after the jump";
    EXPECT_LT(watch.drawn[i].x, 102.0f);
  }
  EXPECT_EQ(RepeatedFrames({watch.drawn.begin() + static_cast<long>(afterJump), watch.drawn.end()}), 0);
}

TEST_F(DrawPosesTest, AKinematicBodyPlacedFarIsNotDrawnSweepingThere) {
  Rigidbody* b = Box("Lift", Vec3(0, 1, 0));
  b->SetKinematic(true);
  Watch watch(engine, b->transform());
  // Moved in FixedUpdate-like steps: a small move blends, a placement 30 m away does not.
  int frame = 0;
  const int hook = engine.AddHook(
      FrameStage::PhysicsStep,
      [&] {
        Transform& t = b->transform();
        t.SetPosition(t.position() + Vec3(frame == 30 ? 30.0f : 0.02f, 0, 0));
      },
      -1);
  for (; frame < 40; ++frame) watch.Frames(1);
  engine.RemoveHook(hook);
  int inTheGap = 0;
  for (const Vec3& p : watch.drawn) inTheGap += (p.x > 2.0f && p.x < 30.0f) ? 1 : 0;
  EXPECT_EQ(inTheGap, 0);
  EXPECT_EQ(RepeatedFrames({watch.drawn.begin() + 2, watch.drawn.begin() + 25}), 0);
}

TEST_F(DrawPosesTest, WhatRidesOnABodyIsDrawnWithItInTheFrame) {
  GameObject* cam = GameObject::Create("Camera");
  cam->transform().SetPosition(Vec3(0, 5, -10));
  cam->AddComponent<Camera>();
  Rigidbody* b = Glider();
  // A mesh on a child, half a metre above the body: the frame draws it there above the drawn body.
  GameObject* hat = GameObject::Create("Hat", &b->transform());
  hat->transform().SetLocalPosition(Vec3(0, 0.5f, 0));
  hat->AddComponent<MeshRenderer>(ProceduralMeshes::Box(), nullptr);
  Watch watch(engine, b->transform());
  watch.Frames(10);
  const RenderQueue& frame = engine.Service<RenderSystem>().lastFrame();
  ASSERT_EQ(frame.opaque.size(), 1u);
  const Vec3 drawnHat(frame.opaque[0].model[3]);
  EXPECT_NE(drawnHat.x, hat->transform().position().x) << "drawn blended, not at the simulated pose";
  EXPECT_NEAR(drawnHat.x, watch.drawn.back().x, 1e-5f);
  EXPECT_NEAR(drawnHat.y, watch.drawn.back().y + 0.5f, 1e-5f);
}

// A tumbling jointed doll (bodies nested in bodies) and a pile of boxes, run at 60 frames a second.
std::vector<float> Tumble(bool interpolate, std::vector<int>* changedFlags = nullptr) {
  Engine engine;
  PhysicsWorld& physics = engine.Service<PhysicsWorld>();
  engine.Service<RenderSystem>();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition(Vec3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>(Vec3(40, 1, 40));
  TestRagdoll doll = BuildRagdoll("Doll", Vec3(0, 2, 0), 8, JointDrive{100, 5, 9999});
  physics.IgnoreLayerCollision(8, 8);
  std::vector<Rigidbody*> bodies = doll.limbs;
  for (int i = 0; i < 4; ++i) {
    GameObject* box = GameObject::Create("Box" + std::to_string(i));
    box->transform().SetPosition(Vec3(0.3f * i - 0.4f, 3.0f + 0.6f * i, 0.2f * i));
    box->AddComponent<BoxCollider>(Vec3(0.4f, 0.3f, 0.5f));
    bodies.push_back(box->AddComponent<Rigidbody>());
  }
  for (Rigidbody* b : bodies) b->SetInterpolate(interpolate);
  physics.ResetSimulationState();
  doll.limbs[0]->SetVelocity(Vec3(1, 3, 0.5f));
  doll.limbs[0]->AddTorque(Vec3(-4, 0, 1), ForceMode::VelocityChange);
  std::vector<float> poses;
  for (int i = 0; i < 150; ++i) {
    engine.Frame(kFrame);
    int changed = 0;
    for (Rigidbody* b : bodies) changed += b->transform().hasChanged ? 1 : 0;
    if (changedFlags) changedFlags->push_back(changed);
  }
  for (Rigidbody* b : bodies) {
    const Vec3 p = b->transform().position();
    const Quat q = b->transform().rotation();
    const Vec3 v = b->velocity();
    poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
  }
  EXPECT_EQ(physics.drawPoses().blendedCount() > 0, interpolate);
  return poses;
}

TEST(DrawPosesSimulationTest, BlendingTheDrawnPosesLeavesTheSimulationBitIdentical) {
  support::QuietLog quiet;
  std::vector<int> flagsOn, flagsOff;
  const std::vector<float> on = Tumble(true, &flagsOn);
  const std::vector<float> off = Tumble(false, &flagsOff);
  ASSERT_EQ(on.size(), off.size());
  EXPECT_EQ(std::memcmp(on.data(), off.data(), on.size() * sizeof(float)), 0);
  EXPECT_EQ(flagsOn, flagsOff) << "the change flags physics reads are put back too";
  EXPECT_LT(on[1], 1.5f) << "the doll fell";
}

}  // namespace
}  // namespace engine::test
