#pragma once
// Everything that shapes a particle effect, as plain data with defaults (a designer file loads into it).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleCurves.h"
#include "engine/render/Texture.h"

namespace engine {

template <class T>
class FieldList;

/// A value drawn uniformly between min and max at each particle's birth.
struct FloatRange {
  float min = 0;
  float max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float both) : min(both), max(both) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}

  /// Data keys: min, max.
  static void Describe(FieldList<FloatRange>& f);
};

/// A colour drawn between two colours (per channel, one shared random factor) at each particle's birth.
struct ColorRange {
  Color min = Color::White();
  Color max = Color::White();
  constexpr ColorRange() = default;
  constexpr ColorRange(const Color& both) : min(both), max(both) {}
  constexpr ColorRange(const Color& a, const Color& b) : min(a), max(b) {}

  /// Data keys: min, max.
  static void Describe(FieldList<ColorRange>& f);
};

/// Particles emitted at once at a time of the system's cycle.
struct ParticleBurst {
  /// Seconds after the cycle starts.
  float time = 0;
  /// Particles per burst, drawn between minCount and maxCount.
  int minCount = 10;
  int maxCount = 10;
  /// How many times the burst fires per cycle, `interval` seconds apart.
  int cycles = 1;
  float interval = 0.01f;

  /// Data keys: time, minCount, maxCount, cycles, interval.
  static void Describe(FieldList<ParticleBurst>& f);
};

/// Where particles are born and which way they fly. Cone and hemisphere open along the system's +z.
enum class ParticleShape { Point, Sphere, Hemisphere, Cone };
/// Frame particles live in: they move with the system (Local) or stay where they were born (World).
enum class ParticleSpace { Local, World };
/// How billboards combine with what is behind them.
enum class ParticleBlend { Alpha, Additive };
/// What Stop does with the particles already alive.
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleSystemSettings {
  /// Length of one cycle in seconds (> 0); bursts are timed within it.
  float duration = 5.0f;
  /// Start a new cycle when one ends; otherwise emission stops after one cycle.
  bool looping = true;
  /// Start playing when the component wakes.
  bool playOnAwake = true;
  /// Seconds between Play and the first emission.
  float startDelay = 0.0f;
  /// Advance with unscaled time (keeps playing while the game is paused).
  bool useUnscaledTime = false;

  FloatRange startLifetime{5.0f};
  FloatRange startSpeed{5.0f};
  /// Billboard diameter at birth, metres.
  FloatRange startSize{1.0f};
  /// Billboard roll at birth, degrees.
  FloatRange startRotation{0.0f};
  /// Roll speed, degrees per second.
  FloatRange angularVelocity{0.0f};
  ColorRange startColor{};
  /// Gravity multiplier (1 = 9.81 m/s² down, in the world's -y).
  float gravityModifier = 0.0f;
  /// Fraction of the velocity lost per second, 0..(a few).
  float drag = 0.0f;
  ParticleSpace simulationSpace = ParticleSpace::Local;
  /// Births beyond this many live particles are dropped.
  int maxParticles = 1000;

  /// Particles per second while emitting.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  ParticleShape shape = ParticleShape::Cone;
  /// Radius of the sphere, hemisphere or cone base, metres.
  float shapeRadius = 1.0f;
  /// Opening half-angle of the cone, degrees (0..90).
  float shapeAngle = 25.0f;

  /// Multiplied into the start colour over life.
  ParticleGradient colorOverLifetime;
  /// Multiplied into the start size over life.
  ParticleCurve sizeOverLifetime;

  /// Billboard image; null draws a soft round dot.
  std::shared_ptr<Texture> texture;
  ParticleBlend blend = ParticleBlend::Alpha;
  /// Edge softness of the round dot, 0 (hard disc) .. 1 (fades from the centre).
  float softness = 0.5f;

  /// Seed of this system's random draws; 0 takes one from engine::Random at each Play.
  uint32_t randomSeed = 0;

  /// Data keys: the members above but the texture.
  static void Describe(FieldList<ParticleSystemSettings>& f);
};

}  // namespace engine

BW_ENUM_NAMES(engine::ParticleShape, {engine::ParticleShape::Point, "Point"}, {engine::ParticleShape::Sphere, "Sphere"},
              {engine::ParticleShape::Hemisphere, "Hemisphere"}, {engine::ParticleShape::Cone, "Cone"});
BW_ENUM_NAMES(engine::ParticleSpace, {engine::ParticleSpace::Local, "Local"}, {engine::ParticleSpace::World, "World"});
BW_ENUM_NAMES(engine::ParticleBlend, {engine::ParticleBlend::Alpha, "Alpha"},
              {engine::ParticleBlend::Additive, "Additive"});
