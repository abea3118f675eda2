/*
 * Ages live particles and emits new ones, once per Update, through Simulate. Survivors move first;
 * then the step is cut at cycle ends and EmitOverInterval hands Spawn each birth with the age it
 * has already reached. Play, Stop and Clear reach child systems through the transform tree, while
 * each system keeps its own clock, random state and particle list. The list stays in birth order
 * with the newborn at its tail, so whatever empties it must also reset newborn_.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/assets/FieldList.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// A runaway dt (a debugger pause) must not loop over thousands of tiny cycles.
constexpr int kMaxCyclesPerStep = 1000;

// An inactive child hides its whole branch, but a child without a particle system is still
// searched below. IsAlive(false) keeps each system from searching the same subtree again.
bool SubtreeAlive(const Transform& t) {
  for (const Transform* child : t.children()) {
    const GameObject& g = child->gameObject();
    if (!g.activeInHierarchy()) continue;
    if (const ParticleSystem* ps = g.GetComponent<ParticleSystem>()) {
      if (ps->IsAlive(false)) return true;
    }
    if (SubtreeAlive(*child)) return true;
  }
  return false;
}

template <class Fn>
void VisitSubtree(Transform& t, Fn& fn) {
  for (Transform* child : t.children()) {
    GameObject& g = child->gameObject();
    if (!g.activeInHierarchy()) continue;
    if (ParticleSystem* ps = g.GetComponent<ParticleSystem>()) fn(*ps);
    VisitSubtree(*child, fn);
  }
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleSystemSettings s) : settings(std::move(s)) {}

// This system is visited first, whether or not its object is active; the active check applies to
// descendants only.
template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
  fn(*this);
  if (withChildren) VisitSubtree(transform(), fn);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.PlayThis(); });
}

void ParticleSystem::PlayThis() {
  // A one-shot system that has finished emitting but still has live particles passes this test, so
  // Play starts a new cycle and keeps those particles.
  if (playing_ && emitting_) return;
  uint32_t seed =
      settings.randomSeed != 0 ? settings.randomSeed : static_cast<uint32_t>(Random::RangeInclusive(1, INT_MAX));
  // PCG's own seeding: one step, add the seed, one more step.
  rng_ = 0;
  Next01();
  rng_ += seed;
  Next01();
  playing_ = true;
  emitting_ = true;
  delayLeft_ = std::max(0.0f, settings.startDelay);
  cycleTime_ = 0;
  rateCarry_ = 0;
  burstCyclesFired_.assign(settings.bursts.size(), 0);
  // The clamp limits only the memory reserved up front; a larger maxParticles still holds and the
  // vector grows as needed.
  particles_.reserve(static_cast<size_t>(std::clamp(settings.maxParticles, 0, 4096)));
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& ps) {
    // Particles left alive keep moving, because Simulate goes on while the list is not empty.
    ps.playing_ = false;
    ps.emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
      ps.particles_.clear();
      ps.newborn_ = 0;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    ps.particles_.clear();
    ps.newborn_ = 0;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  return withChildren && SubtreeAlive(transform());
}

// With no age to make up, these particles start with their full lifetime, and they add to newborn_
// until the next Simulate resets it.
void ParticleSystem::Emit(int count) { Spawn(count, 0.0f); }

float ParticleSystem::Next01() {
  // PCG32 (XSH RR): small, fast, and the same sequence everywhere for a seed.
  uint64_t old = rng_;
  rng_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined for a 32-bit value, into a shift by 0 when rot is 0.
  uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never
  // returned.
  return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

// The order of the draws is part of the result: adding or moving one changes what a fixed
// randomSeed produces.
void ParticleSystem::Spawn(int count, float preAge) {
  const ParticleSystemSettings& s = settings;
  const bool world = s.simulationSpace == ParticleSpace::World;
  const Vec3 gravity = Vec3(0, -kGravity * s.gravityModifier, 0);
  const Vec3 simGravity = world ? gravity : transform().InverseTransformDirection(gravity);
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= s.maxParticles) return;
    // Direction and position in the system's own frame first.
    float u = Next01(), v = Next01();
    // A uniform height z with a uniform angle spreads directions evenly over the sphere; u = 0.5
    // gives z = 0 and ring = 1, the equator.
    float z = 2.0f * u - 1.0f, phi = 2.0f * math::kPi * v, ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    Vec3 dir(ring * std::cos(phi), ring * std::sin(phi), z);
    Vec3 pos(0);
    switch (s.shape) {
      case ParticleShape::Point: break;
      case ParticleShape::Hemisphere: dir.z = std::abs(dir.z); [[fallthrough]];
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
      // of 0.125 lands at half the radius.
      case ParticleShape::Sphere: pos = dir * (s.shapeRadius * std::cbrt(Next01())); break;
      case ParticleShape::Cone: {
        // Base disc in xy; the further out a particle starts, the more it leans out (up to the angle).
        float f = std::sqrt(Next01());
        Vec3 radial(std::cos(phi), std::sin(phi), 0);
        float tilt = glm::radians(std::clamp(s.shapeAngle, 0.0f, 90.0f)) * f;
        dir = radial * std::sin(tilt) + Vec3(0, 0, std::cos(tilt));
        pos = radial * (s.shapeRadius * f);
        break;
      }
    }
    Particle p;
    p.startLifetime = std::max(Draw(s.startLifetime), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = std::max(0.0f, Draw(s.startSize));
    float k = Next01();
    const Color& a = s.startColor.min;
    const Color& b = s.startColor.max;
    p.startColor = {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
    p.rotation = Draw(s.startRotation);
    p.angularVelocity = Draw(s.angularVelocity);
    p.randomSeed = static_cast<uint32_t>(Next01() * 16777216.0f);
    float speed = Draw(s.startSpeed);
    if (world) {
      p.position = transform().TransformPoint(pos);
      p.velocity = transform().TransformDirection(dir) * speed;
    } else {
      p.position = pos;
      p.velocity = dir * speed;
    }
    if (preAge > 0) {
      p.remainingLifetime -= preAge;
      // Born and expired within the same step, so it never enters the list or the newborn count.
      if (p.remainingLifetime <= 0) continue;
    }
    // Needed even at age zero, since it also sets the current colour and size from the curves.
    Advance(p, std::max(preAge, 0.0f), simGravity);
    particles_.push_back(p);
    ++newborn_;
  }
}

// The caller lowers remainingLifetime first, because the curves are read at the resulting life
// fraction. Colour and size are rebuilt from the birth values, so nothing accumulates.
void ParticleSystem::Advance(Particle& p, float dt, const Vec3& gravity) const {
  p.velocity += gravity * dt;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor at 0 stops a long step from reversing
  // it.
  if (settings.drag > 0) p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
  p.position += p.velocity * dt;
  p.rotation += p.angularVelocity * dt;
  float t = p.lifeFraction();
  Color over = settings.colorOverLifetime.Evaluate(t);
  p.color = {p.startColor.r * over.r, p.startColor.g * over.g, p.startColor.b * over.b, p.startColor.a * over.a};
  p.size = p.startSize * settings.sizeOverLifetime.Evaluate(t);
}

void ParticleSystem::EmitOverInterval(float from, float to, float after) {
  // Particles born inside the interval are aged by the rest of it (and by `after`, what remains of the
  // step beyond it), so a stream stays evenly spaced however long the frame was.
  const ParticleSystemSettings& s = settings;
  if (s.rateOverTime > 0) {
    // rateCarry_ is the fraction of a particle still owed. At rate 10 with 0.5 carried, the
    // interval 0 to 0.25 gives acc = 3 and births at 0.05, 0.15 and 0.25. The carry survives a
    // cycle change, which keeps the spacing even.
    float acc = rateCarry_ + s.rateOverTime * (to - from);
    int n = static_cast<int>(std::floor(acc));
    for (int i = 1; i <= n; ++i) {
      float born = from + (static_cast<float>(i) - rateCarry_) / s.rateOverTime;
      Spawn(1, to - born + after);
    }
    rateCarry_ = acc - static_cast<float>(n);
  }
  // The burst list may change while playing, so the counters are matched to it before they are
  // indexed; added bursts start unfired.
  if (burstCyclesFired_.size() != s.bursts.size()) burstCyclesFired_.resize(s.bursts.size(), 0);
  for (size_t j = 0; j < s.bursts.size(); ++j) {
    const ParticleBurst& b = s.bursts[j];
    // Fires every repeat that is due: three cycles 0.01 s apart from time 0 fire twice in a step
    // ending at 0.016, and the third waits.
    while (burstCyclesFired_[j] < std::max(1, b.cycles)) {
      float fire = b.time + static_cast<float>(burstCyclesFired_[j]) * std::max(0.0f, b.interval);
      if (fire > to) break;
      int lo = std::max(0, std::min(b.minCount, b.maxCount)), hi = std::max(b.minCount, b.maxCount);
      // The + 1 gives the upper count an equal share: for 5 to 8, a draw of 0.9 gives 5 + 3 = 8.
      int count = lo + static_cast<int>(Next01() * static_cast<float>(hi - lo + 1));
      Spawn(std::min(count, hi), to - fire + after);
      ++burstCyclesFired_[j];
    }
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  newborn_ = 0;
  if (!playing_ && particles_.empty()) return;
  const Vec3 gravity(0, -kGravity * settings.gravityModifier, 0);
  const Vec3 simGravity =
      settings.simulationSpace == ParticleSpace::World ? gravity : transform().InverseTransformDirection(gravity);
  // Survivors are aged before anything is born, since Spawn already ages newborns by their part of
  // the step.
  for (Particle& p : particles_) {
    p.remainingLifetime -= seconds;
    if (p.remainingLifetime > 0) Advance(p, seconds, simGravity);
  }
  // remove_if keeps the order of the survivors, which particles() and newParticleCount() depend
  // on.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.remainingLifetime <= 0; }),
      particles_.end());

  if (emitting_) {
    float left = seconds;
    if (delayLeft_ > 0) {
      // The delay uses up only its share of the step: with 0.04 s left, a 0.1 s step still emits
      // for 0.06 s.
      float d = std::min(delayLeft_, left);
      delayLeft_ -= d;
      left -= d;
    }
    const float duration = std::max(settings.duration, 1e-3f);
    // With duration 1, cycleTime_ 0.75 and a 0.5 s step, this emits over 0.75 to 1 with 0.25 s
    // still to follow, then over 0 to 0.25 of the next cycle.
    for (int guard = 0; left > 0 && emitting_ && delayLeft_ <= 0 && guard < kMaxCyclesPerStep; ++guard) {
      float step = std::min(left, duration - cycleTime_);
      EmitOverInterval(cycleTime_, cycleTime_ + step, left - step);
      cycleTime_ += step;
      left -= step;
      // The tolerance ends the cycle when rounding leaves the clock just short of duration.
      if (cycleTime_ >= duration - 1e-6f) {
        if (settings.looping) {
          cycleTime_ = 0;
          std::fill(burstCyclesFired_.begin(), burstCyclesFired_.end(), 0);
        } else {
          emitting_ = false;
          cycleTime_ = duration;
        }
      }
    }
  }
  // A one-shot system counts as playing until its last particle dies.
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Awake() {
  // Starts this system alone, without going through the children as Play does by default.
  if (settings.playOnAwake) PlayThis();
}

void ParticleSystem::Update() { Simulate(settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::OnEnable() { RenderSystem::Current().particleSystems().Add(this); }

void ParticleSystem::OnDisable() { RenderSystem::Current().particleSystems().Remove(this); }

void ParticleSystem::Describe(FieldList<ParticleSystem>& f) { f.Add("settings", &ParticleSystem::settings); }

}  // namespace engine
