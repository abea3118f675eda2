/*
 * These tests check a particle system's emission timing, lifetimes, play state, motion, drawing
 * and seeding by advancing a test engine and comparing counts and values. A typical test starts
 * from settings that emit nothing by themselves, switches on what it needs, creates the component
 * on a new object, and then advances time. Time moves in whole engine frames, or through Simulate
 * when a single system is to advance by itself. Emit adds particles at once, without waiting for a
 * frame. Most expected numbers follow from rate, burst times and lifetime, so changing one of
 * these means working out the checks again.
 */
#include <gtest/gtest.h>

#include "engine/math/MathUtil.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// Run rounds seconds / kDt to whole frames: Run(0.45) takes 27 steps. Tests therefore check a
// little before or after an event, not exactly on it.
constexpr double kDt = 1.0 / 60.0;

class ParticleSystemTest : public RenderFixture {
 protected:
  // With no rate and a fixed seed, particles come only from what a test adds, and random draws
  // repeat. Tests that never call Play rely on the default playOnAwake.
  static ParticleSystemSettings Quiet() {
    ParticleSystemSettings s;
    s.rateOverTime = 0;
    s.randomSeed = 1234;
    s.startLifetime = 1.0f;
    s.shape = ParticleShape::Point;
    return s;
  }
  // Passing a parent puts the new system below another one, where the parent's Play and IsAlive
  // can reach it.
  ParticleSystem* Make(const ParticleSystemSettings& s, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create("Fx", parent);
    return g->AddComponent<ParticleSystem>(s);
  }
  // Steps whole frames until `seconds` of game time passed.
  void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeWithTheirCountAndCycles) {
  ParticleSystemSettings s = Quiet();
  s.startLifetime = 10.0f;
  // A burst starts with its time and ends with its cycle count and the gap between cycles. The
  // second one gives 3 particles at 1.0, 1.25 and 1.5, so the total is 7 + 9 = 16; the 10 s
  // lifetime keeps deaths out of the count.
  s.bursts = {{0.5f, 7, 7, 1, 0.0f}, {1.0f, 3, 3, 3, 0.25f}};
  ParticleSystem* ps = Make(s);
  Run(0.45);
  EXPECT_EQ(ps->particleCount(), 0);
  Run(0.1);
  EXPECT_EQ(ps->particleCount(), 7);
  Run(0.5);  // t = 1.05: first cycle of the second burst
  EXPECT_EQ(ps->particleCount(), 10);
  Run(0.6);  // t = 1.65: its other two cycles at 1.25 and 1.5
  EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleSystemTest, RateEmitsEvenlyWhateverTheFrameLength) {
  for (double dt : {1.0 / 60.0, 1.0 / 7.0, 0.3}) {
    ParticleSystemSettings s = Quiet();
    s.rateOverTime = 20;
    s.startLifetime = 100.0f;
    ParticleSystem* ps = Make(s);
    // Gives 180, 21 and 10 frames, each adding up to 3 s, so 20 per second must yield about 60 in
    // every pass.
    int frames = static_cast<int>(std::lround(3.0 / dt));
    Step(frames, dt);
    EXPECT_NEAR(ps->particleCount(), 60, 1) << "dt " << dt;
    // Births are spread over each frame: ages differ even within one long frame.
    float minAge = 1e9f, maxAge = 0;
    for (const Particle& p : ps->particles()) {
      minAge = std::min(minAge, p.age());
      maxAge = std::max(maxAge, p.age());
    }
    // The oldest particle dates from near the start and the youngest from near the end. If births
    // were all placed at a frame's end, dt 0.3 would give a spread of only 2.7 and fail.
    EXPECT_NEAR(maxAge - minAge, 3.0f, 0.1f) << "dt " << dt;
  }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
  ParticleSystemSettings s = Quiet();
  s.startLifetime = {0.5f, 1.0f};
  ParticleSystem* ps = Make(s);
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 50);
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.startLifetime, 0.5f);
    EXPECT_LE(p.startLifetime, 1.0f);
    EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
  }
  // 0.45 s is below the shortest lifetime of 0.5, so none may die yet; the next run reaches 1.05
  // s, past the longest.
  Run(0.45);
  EXPECT_EQ(ps->particleCount(), 50);
  Run(0.6);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstEmission) {
  ParticleSystemSettings s = Quiet();
  s.startDelay = 1.0f;
  // Burst time counts from the end of the delay: time 0 here means 1.0 s after the start, between
  // the checks at 0.9 and 1.1.
  s.bursts = {{0.0f, 5, 5, 1, 0}};
  ParticleSystem* ps = Make(s);
  Run(0.9);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());  // waiting counts as alive
  Run(0.2);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessAskedToClear) {
  ParticleSystemSettings s = Quiet();
  s.rateOverTime = 30;
  ParticleSystem* ps = Make(s);
  Run(0.5);
  int before = ps->particleCount();
  ASSERT_GT(before, 10);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_FALSE(ps->isPlaying());
  Run(0.2);
  EXPECT_LE(ps->particleCount(), before);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_TRUE(ps->IsAlive());
  // 1.2 s after Stop, even the youngest particle has passed its 1 s lifetime.
  Run(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  Run(0.5);
  ASSERT_GT(ps->particleCount(), 0);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsEmitting) {
  ParticleSystemSettings s = Quiet();
  s.rateOverTime = 30;
  ParticleSystem* ps = Make(s);
  Run(0.5);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  Run(0.5);
  EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotSystemEndsAfterItsCycleAndPlayRestartsIt) {
  ParticleSystemSettings s = Quiet();
  s.looping = false;
  s.duration = 0.5f;
  s.startLifetime = 0.4f;
  s.bursts = {{0.0f, 4, 4, 1, 0}};
  ParticleSystem* ps = Make(s);
  Run(0.55);
  EXPECT_FALSE(ps->isEmitting());
  Run(0.5);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FALSE(ps->isPlaying());
  // Play starts the cycle again from zero, so the burst at time 0 fires a second time.
  ps->Play();
  Run(0.1);
  EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
  ParticleSystemSettings s = Quiet();
  s.duration = 1.0f;
  s.startLifetime = 100.0f;
  s.bursts = {{0.2f, 2, 2, 1, 0}};
  ParticleSystem* ps = Make(s);
  Run(3.5);
  EXPECT_EQ(ps->particleCount(), 8);  // cycles at 0.2, 1.2, 2.2, 3.2
}

TEST_F(ParticleSystemTest, IsAliveAndPlayReachChildSystems) {
  ParticleSystemSettings s = Quiet();
  s.playOnAwake = false;
  ParticleSystem* parent = Make(s);
  ParticleSystemSettings child = s;
  child.bursts = {{0.0f, 3, 3, 1, 0}};
  child.startLifetime = 0.5f;
  child.looping = false;
  child.duration = 0.1f;
  ParticleSystem* kid = Make(child, &parent->transform());
  EXPECT_FALSE(parent->IsAlive());
  parent->Play();  // with children
  EXPECT_TRUE(kid->isPlaying());
  // Stops the parent alone. The child has to go on and fire its burst, which keeps IsAlive(true)
  // true while IsAlive(false) is already false.
  parent->Stop(false);
  Run(0.2);
  EXPECT_EQ(kid->particleCount(), 3);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive(true));
  Run(0.5);
  EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
  ParticleSystemSettings s = Quiet();
  s.startSpeed = 2.0f;
  s.shape = ParticleShape::Cone;
  // Zero angle and radius shrink the cone to a single line, so the start direction has no random
  // part.
  s.shapeAngle = 0;
  s.shapeRadius = 0;
  s.gravityModifier = 1.0f;
  s.startLifetime = 10.0f;
  s.simulationSpace = ParticleSpace::World;
  ParticleSystem* ps = Make(s);
  ps->Emit(1);
  Run(1.0);
  const Particle& p = ps->particles().front();
  // Straight along +z at 2 m/s, falling under 9.81 m/s² (explicit Euler at 60 Hz, so a little more).
  EXPECT_NEAR(p.position.z, 2.0f, 1e-3f);
  // Sixty steps of 1/60 s end about 0.08 away from the exact 4.905, hence the wide tolerance;
  // velocity just adds up and can be checked closely.
  EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.1f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheSystemWorldOnesStay) {
  MakeCamera({0, 2, -10}, {5, 2, 0});
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    ParticleSystemSettings s = Quiet();
    s.startSpeed = 0;
    s.startLifetime = 10.0f;
    s.simulationSpace = space;
    ParticleSystem* ps = Make(s);
    ps->transform().SetPosition({5, 0, 0});
    // Born while the system is at y = 0; the move to y = 4 comes afterwards, so only a local
    // particle follows it.
    ps->Emit(1);
    ps->transform().SetPosition({5, 4, 0});
    Step();
    Step();  // the queue is built in the render stage
    const RenderQueue& q = render().lastFrame();
    ASSERT_EQ(q.spriteVertices.size(), 4u);
    // Vertices 0 and 2 are opposite corners, so their midpoint is the centre whatever the quad's
    // size.
    Vec3 centre = (q.spriteVertices[0].position + q.spriteVertices[2].position) * 0.5f;
    float expectedY = space == ParticleSpace::Local ? 4.0f : 0.0f;
    EXPECT_NEAR(centre.y, expectedY, 1e-4f);
    // The particle lives 10 s; left in place, its quad would add four more vertices to the next
    // pass.
    DestroyImmediate(&ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
  ParticleSystemSettings s = Quiet();
  s.startLifetime = 1.0f;
  s.startSize = 2.0f;
  s.startColor = Color(1, 1, 1, 1);
  s.colorOverLifetime = ParticleGradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
  s.sizeOverLifetime = ParticleCurve::Between(1.0f, 0.0f);
  ParticleSystem* ps = Make(s);
  ps->Emit(1);
  ps->Simulate(0.25f);
  const Particle& p = ps->particles().front();
  EXPECT_NEAR(p.color.r, 0.75f, 1e-4f);
  EXPECT_NEAR(p.color.b, 0.25f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.75f, 1e-4f);
  // A quarter through life the curve is at 0.75, and it multiplies the start size: 2.0 * 0.75 =
  // 1.5.
  EXPECT_NEAR(p.size, 1.5f, 1e-4f);
  EXPECT_NEAR(p.lifeFraction(), 0.25f, 1e-5f);
}

TEST_F(ParticleSystemTest, StartRangesAreRespected) {
  ParticleSystemSettings s = Quiet();
  s.startSize = {0.2f, 0.4f};
  s.startSpeed = {1.0f, 3.0f};
  s.startColor = ColorRange(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
  s.shape = ParticleShape::Sphere;
  s.shapeRadius = 2.0f;
  ParticleSystem* ps = Make(s);
  ps->Emit(200);
  for (const Particle& p : ps->particles()) {
    EXPECT_GE(p.startSize, 0.2f);
    EXPECT_LE(p.startSize, 0.4f);
    float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-4f);
    EXPECT_LE(speed, 3.0f + 1e-4f);
    // One random value must blend all channels: red 1 - t plus green t is always 1. Separate draws
    // per channel would break the sum.
    EXPECT_NEAR(p.startColor.r + p.startColor.g, 1.0f, 1e-4f);
    EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBirths) {
  ParticleSystemSettings s = Quiet();
  s.maxParticles = 25;
  ParticleSystem* ps = Make(s);
  ps->Emit(100);
  EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleSystemTest, NewbornParticlesCanBeFoundEachFrame) {
  // The win fireworks react to each particle once, in the frame it is born.
  ParticleSystemSettings s = Quiet();
  s.rateOverTime = 12;
  s.startLifetime = 5.0f;
  s.bursts = {{0.5f, 5, 5, 1, 0}};
  ParticleSystem* ps = Make(s);
  int seen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step(1, kDt);
    const auto& list = ps->particles();
    // Newborns must sit at the end of the list, even after removals: with 12 particles and 5 new
    // ones, this visits 7 to 11. The count may not exceed the list size, or the unsigned
    // subtraction wraps.
    for (size_t i = list.size() - static_cast<size_t>(ps->newParticleCount()); i < list.size(); ++i) {
      EXPECT_LE(list[i].age(), kDt + 1e-4) << "frame " << frame;
      ++seen;
    }
  }
  // Holds only because the 5 s lifetime outlasts the 2 s run, so nobody counted has died.
  EXPECT_EQ(seen, ps->particleCount());
  EXPECT_NEAR(seen, 24 + 5, 1);
  const int bornLastFrame = ps->newParticleCount();
  ps->Emit(2);  // between frames: counted with this frame's births, at the end of the list
  EXPECT_EQ(ps->newParticleCount(), bornLastFrame + 2);
  EXPECT_FLOAT_EQ(ps->particles().back().age(), 0.0f);
  ps->Stop();
  ps->Simulate(static_cast<float>(kDt));  // the next step starts the count over
  EXPECT_EQ(ps->newParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
  ParticleSystemSettings s = Quiet();
  s.shape = ParticleShape::Sphere;
  s.startSpeed = {1, 5};
  ParticleSystem* a = Make(s);
  ParticleSystem* b = Make(s);
  a->Play();
  b->Play();
  // All ten of a's particles are drawn before b's, so a generator shared by both systems would
  // give b different velocities.
  a->Emit(10);
  b->Emit(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

TEST_F(ParticleSystemTest, UnscaledSystemsKeepPlayingWhileTheGameIsPaused) {
  ParticleSystemSettings s = Quiet();
  s.rateOverTime = 10;
  s.startLifetime = 100.0f;
  s.useUnscaledTime = true;
  ParticleSystem* unscaled = Make(s);
  s.useUnscaledTime = false;
  ParticleSystem* scaled = Make(s);
  // Scaled time now stands still, while the unscaled system still gets the full second and emits
  // about 10.
  engine.time().timeScale = 0;
  Run(1.0);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_NEAR(unscaled->particleCount(), 10, 1);
}

}  // namespace
}  // namespace engine::test
