#pragma once
// The engine's rendering service: knows the enabled cameras, lights, renderers, shadows and particle
// systems, collects them into a RenderQueue at FrameStage::Render and hands it to the active Renderer
// (the null one until a window installs a GL renderer). UI modules submit their draw lists in the same
// stage with a lower hook order; they are drawn on top of the scene and forgotten after the frame.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawOffsets.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;

class RenderSystem : public EngineService {
 public:
  /// Hook order of the frame's drawing at FrameStage::Render; submit UI with a lower order.
  static constexpr int kRenderHookOrder = 1000;

  /// Adds the render hook to `engine`.
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  /// The current engine's render system (created on first use).
  static RenderSystem& Current();
  /// The current engine's render system if one exists (no engine or none yet: null).
  static RenderSystem* TryCurrent();

  /// Installs the renderer frames go to; null restores the null renderer.
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  /// The renderer frames go to now.
  Renderer& renderer() { return *renderer_; }

  /// Subtrees drawn away from their transforms this frame (bodies between physics steps); filled before
  /// the render hook, every frame.
  DrawOffsets drawOffsets;
  /// Ambient light and fog.
  RenderSettings settings;

  /// Adds a UI draw list to this frame; it is copied, so the caller may reuse it at once.
  void SubmitUi(const UiDrawList& list);
  /// The UI submitted so far this frame.
  const UiDrawList& submittedUi() const { return ui_; }

  /// Saves the next rendered frame as a PNG at `path` (at the end of its render).
  void RequestScreenshot(std::string path);
  /// Whether the last requested screenshot was written.
  bool lastScreenshotWritten() const { return screenshotWritten_; }
  /// Copies the frame just rendered into `out` (before the window presents it); false without pixels.
  bool CaptureFrame(Texture& out) { return renderer_->Capture(out); }

  /// False: frames are neither collected nor handed to the renderer (a headless run, which shows nothing
  /// and reads no queue); a requested screenshot still collects its frame. True by default.
  void SetDrawFrames(bool draw) { drawFrames_ = draw; }
  bool drawsFrames() const { return drawFrames_; }
  /// Whether this frame's render collects a frame (drawing frames, or a screenshot asked for).
  bool collectsThisFrame() const { return drawFrames_ || !screenshotPath_.empty(); }

  /// Collects and draws the frame now (the render hook calls this).
  void RenderFrame();
  /// The queue of the last frame.
  const RenderQueue& lastFrame() const { return queue_; }
  /// Counts of the last frame.
  const RenderStats& stats() const { return stats_; }

  /// The enabled components of each kind (they add and remove themselves).
  RenderRegistry<Camera>& cameras() { return cameras_; }
  RenderRegistry<DirectionalLight>& lights() { return lights_; }
  RenderRegistry<MeshRenderer>& meshRenderers() { return meshRenderers_; }
  RenderRegistry<SkinnedMeshRenderer>& skinnedRenderers() { return skinned_; }
  RenderRegistry<BlobShadow>& blobShadows() { return shadows_; }
  RenderRegistry<ParticleSystem>& particleSystems() { return particles_; }
  const RenderRegistry<Camera>& cameras() const { return cameras_; }
  const RenderRegistry<DirectionalLight>& lights() const { return lights_; }
  const RenderRegistry<MeshRenderer>& meshRenderers() const { return meshRenderers_; }
  const RenderRegistry<SkinnedMeshRenderer>& skinnedRenderers() const { return skinned_; }
  const RenderRegistry<BlobShadow>& blobShadows() const { return shadows_; }
  const RenderRegistry<ParticleSystem>& particleSystems() const { return particles_; }

  /// The camera that draws the frame (highest depth); null when none is enabled.
  const Camera* mainCamera() const;
  /// The pose the main camera draws from this frame: blended between fixed steps when only fixed steps
  /// moved it (a follow that runs with the physics), else its own.
  void CameraDrawPose(const Camera& camera, Vec3& position, Quat& rotation) const;

  /// The engine this system belongs to.
  Engine& engine() const { return engine_; }

 private:
  // The main camera's poses at the end of its last two fixed steps, for drawing between them.
  struct CameraSteps {
    const Camera* camera = nullptr;
    bool known = false;
    Vec3 previousPosition{0}, currentPosition{0};
    Quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
  };
  void BeginFixedStep();
  void EndFixedStep();

  Engine& engine_;
  int hookId_ = 0;
  int stepBeginHook_ = 0;
  int stepEndHook_ = 0;
  CameraSteps cameraSteps_;
  std::unique_ptr<Renderer> renderer_;
  RenderQueue queue_;
  RenderStats stats_;
  UiDrawList ui_;
  std::string screenshotPath_;
  Texture screenshot_;
  bool screenshotWritten_ = false;
  bool warnedNoCamera_ = false;
  bool drawFrames_ = true;

  RenderRegistry<Camera> cameras_;
  RenderRegistry<DirectionalLight> lights_;
  RenderRegistry<MeshRenderer> meshRenderers_;
  RenderRegistry<SkinnedMeshRenderer> skinned_;
  RenderRegistry<BlobShadow> shadows_;
  RenderRegistry<ParticleSystem> particles_;
};

}  // namespace engine
