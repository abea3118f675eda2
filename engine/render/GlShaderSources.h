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

  /// `body` with the version line (and default precision) for an ES or a desktop context.
  static std::string WithPreamble(const char* body, bool es);
};

}  // namespace engine
