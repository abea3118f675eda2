#pragma once
// GLSL sources of the renderer, written once for GLSL ES 3.00 and desktop GLSL 3.30: only the first line
// differs, so the same text runs on a phone's ES context and on a desktop core profile.

#include <string>

namespace engine {

class GlShaderSources {
 public:
  /// Toon-shaded, instanced meshes.
  static const char* const kMeshVertex;
  static const char* const kMeshFragment;
  /// Camera-facing billboards and ground discs (particles, blob shadows).
  static const char* const kSpriteVertex;
  static const char* const kSpriteFragment;
  /// Screen-space UI triangles.
  static const char* const kUiVertex;
  static const char* const kUiFragment;
  /// One full-screen triangle that copies the off-screen picture through a ScreenMaterial.
  static const char* const kScreenVertex;
  static const char* const kScreenFragment;

  /// The mesh fragment program is compiled once per combination of the terms a material uses: a software
  /// rasterizer runs both sides of a branch for every pixel, so a term that is off must not be in the code.
  static constexpr int kMeshTextured = 1;  // the material's texture is sampled
  static constexpr int kMeshUnlit = 2;     // no light, ambient or rim
  static constexpr int kMeshRim = 4;       // the rim light on the lit side (lit materials only)
  static constexpr int kMeshVariants = 8;
  /// The variant of a material's terms (a rim is dropped when unlit).
  static int MeshVariant(bool textured, bool unlit, bool rim);

  /// The mesh programs' rim power as uniforms: `bits` the whole part's bits (1, 2, 4, 8), `frac` the fraction's
  /// blend (exact for whole and half powers). Powers are clamped to 0.5..15.5.
  static void RimPowerTerms(float power, float bits[4], float frac[2]);

  /// `body` with the version line (and default precision) for an ES or a desktop context, and the switches
  /// of a mesh variant.
  static std::string WithPreamble(const char* body, bool es, int meshVariant = 0);
};

}  // namespace engine
