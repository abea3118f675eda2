#pragma once
// How a mesh surface looks under the toon shading: a base colour (times the vertex colours and an optional
// texture), a stepped light ramp, a soft rim and an emissive glow. Materials are shared between renderers;
// the renderer batches draws that share one.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

template <class T>
class FieldList;

/// The stepped diffuse ramp of the toon shading.
struct ToonRamp {
  /// Number of light levels from the shaded side to the lit side (1 = flat, 2 = two-tone, 3 adds a mid tone).
  int steps = 3;
  /// Width of the blend between two levels, 0 (hard) to 0.5 (very soft).
  float softness = 0.08f;
  /// Tint multiplied into the shaded levels (a cool blue keeps shade from looking dirty).
  Color shadowTint{0.80f, 0.82f, 1.0f, 1.0f};

  /// Data keys: steps, softness, shadowTint.
  static void Describe(FieldList<ToonRamp>& f);
};

class Material {
 public:
  Material();
  /// A material of `color` named `name`.
  explicit Material(const Color& color, std::string name = "Material");

  /// Process-unique id, the batching key.
  uint64_t id() const { return id_; }

  /// Base colour (display colour values, 0..1); alpha below 1 needs `transparent`.
  Color color = Color::White();
  /// Optional texture multiplied into the colour (uv from the mesh); null: none.
  std::shared_ptr<Texture> texture;
  /// Diffuse ramp.
  ToonRamp ramp;
  /// Rim light colour (added at grazing angles on the lit side).
  Color rimColor{1, 1, 1, 1};
  /// Rim strength 0..1 (0 turns it off).
  float rimStrength = 0.25f;
  /// Rim falloff exponent (higher = thinner rim), 1..8.
  float rimPower = 3.0f;
  /// Light the surface emits on its own, added after lighting (black = none).
  Color emissive = Color::Black();
  /// Ignore the light and ambient: the surface shows its colour as is (still fogged and dimmed).
  bool unlit = false;
  /// Drawn after opaque geometry with alpha blending and without depth writes.
  bool transparent = false;
  /// Draw both sides of each triangle (for planes seen from below).
  bool doubleSided = false;
  /// Name for logs.
  std::string name;

  /// Data keys: the public fields above but the texture.
  static void Describe(FieldList<Material>& f);

 private:
  static inline uint64_t nextId_ = 1;
  uint64_t id_;
};

}  // namespace engine
