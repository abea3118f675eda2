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
#include "engine/render/GlShading.h"

namespace engine {

class GlResourceCache;
class Material;
class RenderQueue;
class SkinnedMesh;
struct RenderStats;

class GlSkinPass {
 public:
  /// Builds the programs; false with the driver's log in `error`.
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

  // One program per combination of shading terms (GlShaderSources::MeshVariant), like the meshes'.
  struct Program {
    GlProgram program;
    GlLitUniforms u;
    GLint bones = -1, outline = -1, wrap = -1, wrapAspect = -1;
    int64_t primedFrame = -1;
  };
  Program& Use(int variant, const RenderQueue& frame);
  void SetMaterial(const Program& p, const Material& m, GlResourceCache& textures);

  const GlApi* gl_ = nullptr;
  Program programs_[8];
  Program* current_ = nullptr;
  std::unordered_map<uint64_t, GlSkin> skins_;
  int64_t frame_ = 0;
};

}  // namespace engine
