#pragma once
// The GL part of skinned meshes: their program (the mesh shading with four bone matrices blended per vertex)
// and their GPU copies, and the pass that draws a frame's skins after its opaque meshes: each submesh with
// its material (a texture wrapped round the submesh in the bind pose, see SkinWrap), then a thin dark hull
// around the silhouettes (the back faces pushed out along the normals by a fixed number of pixels). Owned
// by the GlRenderer, on its context.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"

namespace engine {

class GlResourceCache;
class Material;
class RenderQueue;
class SkinnedMesh;
struct RenderStats;

class GlSkinPass {
 public:
  /// Builds the program; false with the driver's log in `error`.
  bool Init(const GlApi& gl, bool es, std::string* error);
  /// Frees the program and the copies (the context must be current).
  void Destroy();
  /// Draws the frame's skins into the bound target (depth test on, blending off).
  void Draw(const RenderQueue& frame, GlResourceCache& textures, RenderStats& stats);
  /// Adds a skin draw of zero area to `frame`, so a warm-up compiles this pass's states too.
  static void AddWarmUpDraw(RenderQueue& frame);
  /// GPU copies held now.
  size_t copies() const { return skins_.size(); }

 private:
  struct GlSkin {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  const GlSkin& Copy(const SkinnedMesh& mesh);
  void SetMaterial(const Material& m, GlResourceCache& textures);

  const GlApi* gl_ = nullptr;
  GlProgram program_;
  GLint viewProj_ = -1, cameraPos_ = -1, fogColor_ = -1, fog_ = -1, dim_ = -1, dimColor_ = -1, texture_ = -1,
        useTexture_ = -1, color_ = -1, emissive_ = -1, ramp_ = -1, shadowTint_ = -1, rimColor_ = -1, unlit_ = -1,
        lightDir_ = -1, lightColor_ = -1, ambient_ = -1, bones_ = -1, outline_ = -1, wrap_ = -1, wrapAspect_ = -1;
  std::unordered_map<uint64_t, GlSkin> skins_;
  int64_t frame_ = 0;
};

}  // namespace engine
