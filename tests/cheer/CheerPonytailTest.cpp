// The ponytail's swing: it trails her head's moves, settles back to its rest, stays inside its cone, gives
// the same swing at any frame rate and bit for bit the same from the same motion; on her, it steps with the
// physics and draws the blend of its last two steps.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "cheer/CheerLook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace {

using engine::Quat;
using engine::Vec3;

// The tail as she wears it: from the back of the top of her head, down and back.
const Vec3 kPivot{0, 0.43f, -0.25f};
const Vec3 kReach{0, -0.23f, -0.19f};

struct HeadPose {
  Vec3 position;
  Quat rotation;
};
using Motion = std::function<HeadPose(double)>;

// A head that runs forward, is thrown up and over in a flip and lands, then stands: a second of everything.
HeadPose Flight(double t) {
  const float s = static_cast<float>(std::min(t, 2.0));
  const float turn = s < 0.5f ? 0 : s < 1.5f ? (s - 0.5f) * 360.0f : 360.0f;
  const float up = s < 0.5f || s > 1.5f ? 0 : 4.9f * (s - 0.5f) * (1.5f - s);
  return {Vec3(0, 2 + up, 6.0f * s), engine::math::AngleAxis(turn, Vec3(1, 0, 0))};
}

// The swing's angle after stepping `motion` from 0 to `seconds` in frames of `dt`, sampled every `every`.
std::vector<float> Angles(const Motion& motion, double dt, double seconds, double every) {
  PonytailSpring spring(kPivot, kReach);
  HeadPose p = motion(0);
  spring.Reset(p.position, p.rotation);
  std::vector<float> out;
  double next = every;
  const int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 1; i <= frames; ++i) {
    const double t = i * dt;
    p = motion(t);
    spring.Step(static_cast<float>(dt), p.position, p.rotation);
    if (t + 1e-9 >= next) {
      out.push_back(spring.angle());
      next += every;
    }
  }
  return out;
}

TEST(PonytailSpringTest, AStillHeadKeepsItAtRestAndAJoltDiesAwayWithinASecondAndAHalf) {
  PonytailSpring spring(kPivot, kReach);
  const Quat upright(1, 0, 0, 0);
  spring.Reset(Vec3(0, 2, 0), upright);
  for (int i = 0; i < 60; ++i) spring.Step(1.0f / 60.0f, Vec3(0, 2, 0), upright);
  EXPECT_LT(spring.angle(), 0.5f) << "standing, gravity's sag is her rest";

  // A sharp step forward and stop: the tail swings back, then comes to rest again.
  float most = 0;
  for (int i = 1; i <= 6; ++i) {
    spring.Step(1.0f / 60.0f, Vec3(0, 2, 0.1f * static_cast<float>(i)), upright);
    most = std::max(most, spring.angle());
  }
  for (int i = 0; i < 30; ++i) {
    spring.Step(1.0f / 60.0f, Vec3(0, 2, 0.6f), upright);
    most = std::max(most, spring.angle());
  }
  EXPECT_GT(most, 8.0f) << "a jolt swings it";
  for (int i = 0; i < 60; ++i) spring.Step(1.0f / 60.0f, Vec3(0, 2, 0.6f), upright);
  EXPECT_LT(spring.angle(), 1.0f);
  EXPECT_LT(spring.relativeSpeed(), 0.02f);
}

TEST(PonytailSpringTest, ItTrailsTheHeadsMoveAndHangsTowardsTheGroundUpsideDown) {
  PonytailSpring spring(kPivot, kReach);
  const Quat upright(1, 0, 0, 0);
  spring.Reset(Vec3(0), upright);
  // Pulled forward (+z) fast, the end is left behind: the tail swings further back, towards -z.
  for (int i = 1; i <= 8; ++i) spring.Step(1.0f / 60.0f, Vec3(0, 0, 0.15f * static_cast<float>(i)), upright);
  const Vec3 rest = glm::normalize(kReach);
  EXPECT_LT((spring.swing() * rest).z, rest.z - 0.1f);

  // Upside down and held there, it sags towards the ground, which is her head's +y now.
  const Quat over = engine::math::AngleAxis(180, Vec3(1, 0, 0));
  spring.Reset(Vec3(0), over);
  for (int i = 0; i < 180; ++i) spring.Step(1.0f / 60.0f, Vec3(0), over);
  EXPECT_GT(spring.angle(), 10.0f);
  EXPECT_GT((spring.swing() * rest).y, rest.y + 0.1f);
}

TEST(PonytailSpringTest, TheSwingIsTheSameAtEveryFrameRateAndBitForBitTheSameFromTheSameMotion) {
  const std::vector<float> at60 = Angles(Flight, 1.0 / 60.0, 3.0, 0.1);
  ASSERT_EQ(at60.size(), 30u);
  float most = 0;
  for (float a : at60) most = std::max(most, a);
  EXPECT_GT(most, 15.0f) << "the flight swings it";
  for (const double dt : {1.0 / 30.0, 1.0 / 50.0, 1.0 / 144.0, 1.0 / 240.0}) {
    const std::vector<float> other = Angles(Flight, dt, 3.0, 0.1);
    ASSERT_EQ(other.size(), at60.size()) << dt;
    for (size_t i = 0; i < at60.size(); ++i)
      EXPECT_NEAR(other[i], at60[i], 2.0f) << "at " << 0.1 * (i + 1) << " s, dt " << dt;
  }
  const std::vector<float> again = Angles(Flight, 1.0 / 60.0, 3.0, 0.1);
  for (size_t i = 0; i < at60.size(); ++i) EXPECT_EQ(again[i], at60[i]);
}

TEST(PonytailSpringTest, ItNeverSwingsPastItsConeAPlacedHeadStartsItOverAndNonsenseMovesNothing) {
  PonytailSpring::Settings settings;
  settings.maxAngle = 35;
  PonytailSpring spring(kPivot, kReach, settings);
  spring.Reset(Vec3(0), Quat(1, 0, 0, 0));
  // Shaken hard: a launch's kick every step for two seconds.
  for (int i = 1; i <= 120; ++i) {
    const float side = (i / 6) % 2 ? 1.0f : -1.0f;
    spring.Step(1.0f / 60.0f, Vec3(0.4f * side, 0.5f * side, 0), engine::math::AngleAxis(40.0f * side, Vec3(0, 0, 1)));
    ASSERT_LE(spring.angle(), 35.0f + 0.05f) << "step " << i;
  }
  // Put somewhere else (a respawn): at rest there at once, not flung across.
  spring.Step(1.0f / 60.0f, Vec3(0, 0, 30), Quat(1, 0, 0, 0));
  EXPECT_LT(spring.angle(), 1e-3f);
  // A frame of no time or a nonsense length moves nothing.
  spring.Step(0, Vec3(0, 0, 30), Quat(1, 0, 0, 0));
  spring.Step(NAN, Vec3(0, 0, 30), Quat(1, 0, 0, 0));
  EXPECT_LT(spring.angle(), 1e-3f);
  // Nor does a head that is nowhere.
  spring.Step(1.0f / 60.0f, Vec3(NAN, 0, 30), Quat(1, 0, 0, 0));
  spring.Step(1.0f / 60.0f, Vec3(0, 0, 30), Quat(0, 0, 0, 0));
  spring.Step(1.0f / 60.0f, Vec3(0, 0, 30), Quat(1, 0, 0, 0));
  EXPECT_LT(spring.angle(), 1e-3f);
  EXPECT_TRUE(std::isfinite(spring.relativeSpeed()));
}

// On a character: a head moved in the fixed steps (as the physics moves hers), the tail's two bones below.
struct FlightMover : engine::Component {
  void FixedUpdate() override {
    const HeadPose p = Flight(engine::Time::fixedTime());
    transform().SetPositionAndRotation(p.position, p.rotation);
  }
};

struct TailRun {
  std::vector<float> stepAngles;  // the spring's swing after each fixed step
  int frames = 0;                 // frames in the flip
  int drawnMoves = 0;             // of them, frames whose drawn tail differs from the frame before
  int heldSteps = 0;              // frames whose tail transform held the last step's swing
  Quat tail{1, 0, 0, 0}, tip{1, 0, 0, 0};
};

TailRun RunAt(double dt) {
  engine::Engine engine;
  engine::RenderSystem& render = engine::RenderSystem::Current();
  engine::GameObject* head = engine::GameObject::Create("Head");
  head->AddComponent<FlightMover>();
  head->transform().SetPosition(Flight(0).position);
  engine::GameObject* tail = engine::GameObject::Create("Ponytail", &head->transform());
  tail->transform().SetLocalPosition(kPivot);
  engine::GameObject* tip = engine::GameObject::Create("PonytailTip", &tail->transform());
  tip->transform().SetLocalPosition(kReach);
  auto* swing = tail->AddComponent<CheerPonytail>();
  swing->reach = kReach;
  swing->tip = &tip->transform();

  TailRun run;
  double lastFixed = -1;
  engine::Mat4 before = render.drawOffsets.DrawMatrix(tip->transform());
  while (engine::Time::State().time < 2.0) {
    engine.Frame(dt);
    const engine::TimeState& t = engine::Time::State();
    if (t.fixedTime != lastFixed && swing->spring()) {
      lastFixed = t.fixedTime;
      run.stepAngles.push_back(swing->spring()->angle());
    }
    const engine::Mat4 drawn = render.drawOffsets.DrawMatrix(tip->transform());
    if (t.time > 0.6 && t.time < 1.4) {
      ++run.frames;
      run.drawnMoves += drawn != before;
      run.heldSteps += swing->spring() && tail->transform().localRotation() == swing->spring()->swing();
    }
    before = drawn;
  }
  run.tail = tail->transform().localRotation();
  run.tip = tip->transform().localRotation();
  return run;
}

TEST(CheerPonytailTest, ItStepsWithThePhysicsSoEveryFrameRateGivesTheSameSwingAndDrawsBetweenSteps) {
  const TailRun at60 = RunAt(1.0 / 60.0);
  const TailRun at144 = RunAt(1.0 / 144.0);
  ASSERT_GT(at60.stepAngles.size(), 90u);
  ASSERT_GE(at144.stepAngles.size(), at60.stepAngles.size());
  float most = 0;
  for (size_t i = 0; i < at60.stepAngles.size(); ++i) {
    EXPECT_EQ(at144.stepAngles[i], at60.stepAngles[i]) << "fixed step " << i;
    most = std::max(most, at60.stepAngles[i]);
  }
  EXPECT_GT(most, 15.0f) << "the flip swings it";
  for (const TailRun* run : {&at60, &at144}) {
    EXPECT_GT(run->frames, 40);
    EXPECT_EQ(run->drawnMoves, run->frames) << "in the flip the drawn tail moves every frame";
    EXPECT_EQ(run->heldSteps, run->frames) << "the transform holds the last step, as a body's does";
    // The bone below bends along by a share of the swing: a smaller turn than its parent's.
    EXPECT_GT(std::abs(run->tip.w), std::abs(run->tail.w) - 1e-6f);
  }
}

}  // namespace
