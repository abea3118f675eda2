/*
 * Pairs string keys with the members of the settings structs. ParticleSystemSettings is the root,
 * and its ranges, bursts and curves have key lists of their own. The strings are independent of
 * the member names, so a member can be renamed while its key stays, but changing a key parts it
 * from data already written with the old one.
 */
#include "engine/render/ParticleSystemSettings.h"

#include "engine/assets/FieldList.h"

namespace engine {

void FloatRange::Describe(FieldList<FloatRange>& f) { f.Add("min", &FloatRange::min).Add("max", &FloatRange::max); }

void ColorRange::Describe(FieldList<ColorRange>& f) { f.Add("min", &ColorRange::min).Add("max", &ColorRange::max); }

void ParticleBurst::Describe(FieldList<ParticleBurst>& f) {
  f.Add("time", &ParticleBurst::time)
      .Add("minCount", &ParticleBurst::minCount)
      .Add("maxCount", &ParticleBurst::maxCount)
      .Add("cycles", &ParticleBurst::cycles)
      .Add("interval", &ParticleBurst::interval);
}

// A new setting needs an entry here to be part of the described data. The texture has none, so
// this list does not carry it.
void ParticleSystemSettings::Describe(FieldList<ParticleSystemSettings>& f) {
  using S = ParticleSystemSettings;
  // The enum members simulationSpace, shape and blend have their value names listed at the foot of
  // the header; a new enumerator needs its name there.
  f.Add("duration", &S::duration)
      .Add("looping", &S::looping)
      .Add("playOnAwake", &S::playOnAwake)
      .Add("startDelay", &S::startDelay)
      .Add("useUnscaledTime", &S::useUnscaledTime)
      .Add("startLifetime", &S::startLifetime)
      .Add("startSpeed", &S::startSpeed)
      .Add("startSize", &S::startSize)
      .Add("startRotation", &S::startRotation)
      .Add("angularVelocity", &S::angularVelocity)
      .Add("startColor", &S::startColor)
      .Add("gravityModifier", &S::gravityModifier)
      .Add("drag", &S::drag)
      .Add("simulationSpace", &S::simulationSpace)
      .Add("maxParticles", &S::maxParticles)
      .Add("rateOverTime", &S::rateOverTime)
      .Add("bursts", &S::bursts)
      .Add("shape", &S::shape)
      .Add("shapeRadius", &S::shapeRadius)
      .Add("shapeAngle", &S::shapeAngle)
      .Add("colorOverLifetime", &S::colorOverLifetime)
      .Add("sizeOverLifetime", &S::sizeOverLifetime)
      .Add("blend", &S::blend)
      .Add("softness", &S::softness)
      .Add("randomSeed", &S::randomSeed);
}

}  // namespace engine
