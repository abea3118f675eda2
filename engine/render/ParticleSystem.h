#pragma once
// CPU particles drawn as camera-facing billboards: bursts and a steady rate, lifetime, speed, size,
// colour and roll ranges, gravity, colour and size over life, local or world space, a start delay.
// Simulated in the component's Update on game time (or unscaled time), one cycle after another.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleSystemSettings.h"

namespace engine {

template <class T>
class FieldList;

class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  /// A system with these settings.
  explicit ParticleSystem(ParticleSystemSettings settings);

  /// The effect's settings; changes apply to the particles born from then on.
  ParticleSystemSettings settings;

  /// Data key: settings (the members of ParticleSystemSettings).
  static void Describe(FieldList<ParticleSystem>& f);

  /// Starts (or restarts after Stop) the cycle with the start delay; nothing if already playing.
  void Play(bool withChildren = true);
  /// Stops emitting; live particles finish their lives unless `behavior` clears them.
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  /// Removes every live particle (emission state is untouched).
  void Clear(bool withChildren = true);
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  /// Advances the system by `seconds` (Update calls it with the frame's delta time).
  void Simulate(float seconds);

  /// Playing and still emitting (waiting for the start delay counts).
  bool isEmitting() const { return emitting_; }
  /// Between Play and Stop.
  bool isPlaying() const { return playing_; }
  /// Emitting or with live particles, here or (withChildren) in any active child system.
  bool IsAlive(bool withChildren = true) const;
  /// Live particles.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Live particles, oldest first.
  const std::vector<Particle>& particles() const { return particles_; }
  /// Particles born since the last Simulate began: the last newParticleCount() entries of particles().
  int newParticleCount() const { return newborn_; }
  /// Live particles for editing in place (positions, colours, lifetimes).
  std::vector<Particle>& mutableParticles() { return particles_; }
  /// Seconds into the current cycle (after the start delay).
  float time() const { return cycleTime_; }

  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn&& fn);
  void PlayThis();
  void Spawn(int count, float preAge);
  void EmitOverInterval(float from, float to, float after);
  void Advance(Particle& p, float dt, const Vec3& gravity) const;
  float Next01();
  float Draw(const FloatRange& r) { return r.min + (r.max - r.min) * Next01(); }

  std::vector<Particle> particles_;
  std::vector<int> burstCyclesFired_;
  bool playing_ = false;
  bool emitting_ = false;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  int newborn_ = 0;
  uint64_t rng_ = 0x853c49e6748fea9bULL;
};

}  // namespace engine
