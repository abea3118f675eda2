#pragma once
// Draws RenderQueues with OpenGL ES 3.0 (or desktop GL 3.3 core) on the context current when it is made:
// the skins and the opaque meshes (instanced per batch) nearest first, blob shadows, transparent meshes
// back to front, particles, then the UI. A frame whose camera has a post effect draws its 3D part into an off-screen
// target first and copies that to the screen through the effect, under the UI; the effect's edge smoothing softens the
// stair steps there, and its render scale can draw and finish the 3D part smaller and stretch it onto the window,
// under a UI drawn at full size. Multisampling (off by default: 4 samples cost a software renderer about 18 ms a frame
// and 16 MB of targets at 540 x 960) draws the 3D part into a multisampled target resolved before that copy, window and
// offscreen alike, whatever the context offers. Destroy it while its context is still current.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlApi.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlShading.h"
#include "engine/render/GlSkinPass.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

struct DrawBatch;
struct DrawItem;
class ScreenMaterial;
class Texture;
struct SpriteBatch;

class GlRenderer final : public Renderer {
 public:
  /// A renderer on the current context, loading GL through `loader`; `es` picks the shader version
  /// line. Null (with the reason in `error`) when entry points are missing or a shader fails. With
  /// `programsLater` the programs are built at the first frame that draws something, or by `WarmUp`,
  /// whichever comes first: a window shows its first (empty) frame without waiting for the compiler.
  static std::unique_ptr<GlRenderer> Create(GlProcLoader loader, bool es, std::string* error,
                                            bool programsLater = false);
  ~GlRenderer() override;

  void Render(const RenderQueue& frame, RenderStats& stats) override;
  bool Capture(Texture& out) override;
  std::string Describe() const override { return description_; }
  /// Draws an invisible frame with every program, blend mode and texture use of a real one, so the driver
  /// compiles its shader variants here (software GL does so at a state's first draw: tens of ms).
  bool WarmUp() override;
  /// Whether every program is built (false before the first draw of a renderer made with `programsLater`).
  bool programsBuilt() const { return programsBuilt_; }
  /// One material of each mesh program's terms (textured ones with `texture`), for warm-up draws.
  static std::vector<Material> WarmUpMaterials(const std::shared_ptr<Texture>& texture);

  /// Samples per pixel of the 3D part (1 = off); clamped to what the driver offers. Takes effect next frame.
  void SetMultisampling(int samples);
  /// Samples per pixel the 3D part is drawn with now (1 when off or refused).
  int multisampling() const { return msaaWanted_ > 1 && msaaFbo_ ? msaaSamples_ : 1; }
  /// GPU copies held now (for tests of the lazy upload).
  const GlResourceCache& resources() const { return *cache_; }
  /// GPU copies of skins held now.
  size_t skinCopies() const { return skins_.copies(); }

 private:
  // One mesh program per combination of shading terms (GlShaderSources::MeshVariant); scene uniforms are set
  // on a program's first use in a frame.
  struct MeshProgram {
    GlProgram program;
    GlLitUniforms u;
    int64_t primedFrame = -1;
  };
  struct SpriteUniforms : GlSceneUniforms {
    GLint softness = -1, fadeInFog = -1;
  };

  GlRenderer() = default;
  bool Init(GlProcLoader loader, bool es, bool programsLater, std::string* error);
  bool BuildPrograms(std::string* error);
  // Builds the programs once; a failure is logged once and leaves every later frame a plain clear.
  bool EnsurePrograms();
  void DrawMeshes(const RenderQueue& frame, const std::vector<DrawBatch>& batches, uint32_t itemBase,
                  RenderStats& stats, const std::vector<uint32_t>* order = nullptr);
  void SortNearestFirst(const RenderQueue& frame);
  void DrawScene(const RenderQueue& frame, RenderStats& stats);
  void SetMaterial(const Material& m, const RenderQueue& frame);
  void DrawSprites(const RenderQueue& frame, bool shadows, RenderStats& stats);
  void DrawUi(const RenderQueue& frame, RenderStats& stats);
  bool PrepareTarget(int width, int height);
  void FreeTarget();
  bool PrepareMultisampleTarget(int width, int height);
  void FreeMultisampleTarget();
  bool PrepareFinishedTarget(int width, int height);
  void FreeFinishedTarget();
  void DrawScreenPass(const ScreenMaterial& effect, RenderStats& stats);
  void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes);
  void SetBlend(int mode);

  GlApi gl_;
  std::string description_;
  std::unique_ptr<GlResourceCache> cache_;
  // The screen pass with and without edge smoothing.
  struct ScreenProgram {
    GlProgram program;
    GLint image = -1, size = -1, tint = -1, grade = -1, vignetteColor = -1, smooth = -1;
  };
  bool BuildScreenProgram(ScreenProgram& sp, bool es, bool smooth, std::string* error);
  GlProgram spriteProgram_, uiProgram_;
  ScreenProgram screenPrograms_[2];
  MeshProgram meshPrograms_[GlShaderSources::kMeshVariants];
  const MeshProgram* currentMesh_ = nullptr;
  int64_t frameSerial_ = 0;
  GlSkinPass skins_;
  SpriteUniforms spriteU_;
  GLint uiScreen_ = -1, uiTexture_ = -1;

  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<float> instanceData_;
  std::vector<uint32_t> batchOrder_;  // this frame's opaque batches, nearest first
  std::vector<float> batchKeys_;

  GLuint spriteVao_ = 0, spriteVbo_ = 0, quadIbo_ = 0;
  size_t spriteCapacity_ = 0;
  bool spritesUploaded_ = false;
  size_t quadIndexQuads_ = 0;
  std::vector<uint32_t> quadIndices_;

  GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
  size_t uiVertexCapacity_ = 0, uiIndexCapacity_ = 0;

  // The off-screen target of post-effect frames, made on first need and remade only on a new size.
  GLuint screenVao_ = 0;
  GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  int failedWidth_ = 0, failedHeight_ = 0;  // a size the driver refused: not retried every frame

  // A post effect drawn smaller than the window (`renderScale` below 1) is finished into this colour target
  // of the scene target's size, then stretched onto the window.
  GLuint finishedFbo_ = 0, finishedColor_ = 0;
  int finishedWidth_ = 0, finishedHeight_ = 0;
  int finishedFailedWidth_ = 0, finishedFailedHeight_ = 0;

  // The multisampled target the 3D part is drawn into when multisampling is on; resolved into the one above.
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaWanted_ = 1, msaaSamples_ = 0, maxSamples_ = 1;
  int msaaWidth_ = 0, msaaHeight_ = 0;
  int msaaFailedWidth_ = 0, msaaFailedHeight_ = 0;
  int width_ = 0, height_ = 0;
  bool reportedError_ = false;
  bool es_ = false;
  bool programsBuilt_ = false, programsFailed_ = false;
};

}  // namespace engine
