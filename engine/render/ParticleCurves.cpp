/*
 * Turns a life fraction into a colour or a multiplier by walking the keys from the front and
 * blending the first pair whose later key is not before t. The scan relies on keys in increasing
 * time, and nothing here sorts or checks them. Each Describe pairs data keys with the members that
 * hold them.
 */
#include "engine/render/ParticleCurves.h"

#include "engine/assets/FieldList.h"

namespace engine {

Color ParticleGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      // Keys less than a millionth apart skip the division and take the later key. With keys at
      // 0.2 and 0.6, t = 0.3 gives k = 0.25.
      float k = span > 1e-6f ? (t - a.time) / span : 1.0f;
      return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
              a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
    }
  }
  return keys.back().color;
}

ParticleGradient ParticleGradient::Between(const Color& start, const Color& end) {
  return ParticleGradient{{{0.0f, start}, {1.0f, end}}};
}

float ParticleCurve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    // Of two keys at the same time, the earlier answers at that exact t and the later starts the
    // next blend, which makes a step.
    if (t <= b.time) {
      float span = b.time - a.time;
      float k = span > 1e-6f ? (t - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * k;
    }
  }
  return keys.back().value;
}

ParticleCurve ParticleCurve::Between(float start, float end) { return ParticleCurve{{{0.0f, start}, {1.0f, end}}}; }

void ParticleGradient::Key::Describe(FieldList<Key>& f) { f.Add("time", &Key::time).Add("color", &Key::color); }

void ParticleGradient::Describe(FieldList<ParticleGradient>& f) { f.Add("keys", &ParticleGradient::keys); }

void ParticleCurve::Key::Describe(FieldList<Key>& f) { f.Add("time", &Key::time).Add("value", &Key::value); }

void ParticleCurve::Describe(FieldList<ParticleCurve>& f) { f.Add("keys", &ParticleCurve::keys); }

}  // namespace engine
