#pragma once
// One frame as the renderer sees it: camera, light, fog and dim values, the visible mesh draws sorted
// into batches, the billboards of particles and blob shadows, and the UI on top. Rebuilt every frame
// into the same vectors, so a steady scene allocates nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/ParticleSystemSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenMaterial.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Material;
class Mesh;
class RenderSystem;
class SkinnedMesh;
class Texture;

/// Camera values of the frame.
struct FrameCamera {
  bool valid = false;  // false: no camera, only the UI is drawn
  Mat4 view{1};
  Mat4 projection{1};
  Mat4 viewProjection{1};
  Vec3 position{0};
  Vec3 right{1, 0, 0};
  Vec3 up{0, 1, 0};
  Vec3 forward{0, 0, 1};
  Color background = Color::Black();
  // A copy, so the frame stays valid whatever the camera's owner does to its material afterwards.
  std::optional<ScreenMaterial> postEffect;  // none: the scene is drawn straight to the screen
};

/// Light, ambient, fog and global values of the frame.
struct FrameLighting {
  Vec3 lightDirection{0, -1, 0};  // direction the light travels
  Color lightColor = Color::Black();
  Color ambient = Color::White();
  bool fog = false;
  Color fogColor = Color::White();
  float fogStart = 0;
  float fogEnd = 1;
  float dim = 0;
  Color dimColor = Color::Black();
};

/// One mesh to draw at a world matrix.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Mat4 model{1};
  float depth = 0;  // distance along the camera's forward (for back-to-front transparency)
};

/// Consecutive draw items that share mesh and material: one instanced draw.
struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
};

/// One visible submesh of a skin, drawn with its renderer's bone matrices.
struct SkinDraw {
  const SkinnedMesh* mesh = nullptr;
  const Material* material = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  /// The renderer's skinning matrices: skinBones[firstBone .. firstBone + boneCount).
  uint32_t firstBone = 0;
  uint32_t boneCount = 0;
  /// The dark hull drawn around it (width in pixels of the 540x960 reference screen; 0: none).
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
};

/// A billboard corner in world space.
struct SpriteVertex {
  Vec3 position{0};
  Vec2 uv{0};
  uint32_t color = 0xFFFFFFFFu;
};

/// Consecutive billboards (4 vertices each) drawn with one state.
struct SpriteBatch {
  const Texture* texture = nullptr;  // null: the soft round dot
  ParticleBlend blend = ParticleBlend::Alpha;
  float softness = 0.5f;
  bool shadow = false;  // shadows fade out in fog instead of taking its colour
  uint32_t firstQuad = 0;
  uint32_t quadCount = 0;
};

class RenderQueue {
 public:
  /// Collects the scene of `system` for a `width` x `height` pixel frame, with `ui` drawn on top.
  void Build(const RenderSystem& system, int width, int height, const UiDrawList& ui);

  /// Frame size in pixels.
  int width = 1;
  int height = 1;
  /// The main camera's values (valid false without a camera).
  FrameCamera camera;
  /// Light, ambient, fog and the global dim.
  FrameLighting lighting;
  /// Opaque draws sorted by material then mesh; transparent ones back to front.
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<DrawBatch> opaqueBatches;
  std::vector<DrawBatch> transparentBatches;
  /// Skins (opaque, drawn after the opaque batches) and their skinning matrices.
  std::vector<SkinDraw> skins;
  std::vector<Mat4> skinBones;
  /// Blob shadows first, then particles.
  std::vector<SpriteVertex> spriteVertices;
  std::vector<SpriteBatch> spriteBatches;
  /// The UI of the frame (valid during the render).
  const UiDrawList* ui = nullptr;
  /// Counts from collecting (the renderer adds its draw calls).
  RenderStats stats;

 private:
  void CollectMeshes(const RenderSystem& system);
  void AddDraw(const Mesh* mesh, const Material* material, const Mat4& model, const Bounds& worldBounds);
  bool InView(const Bounds& worldBounds) const;
  void CollectSkins(const RenderSystem& system);
  static void MakeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out);
  void CollectShadows(const RenderSystem& system);
  void CollectParticles(const RenderSystem& system);
  void AddQuad(const Vec3& center, const Vec3& axisU, const Vec3& axisV, uint32_t color);
  void PushSpriteBatch(const SpriteBatch& batch);

  Vec4 planes_[6];
  std::vector<uint32_t> particleOrder_;
};

}  // namespace engine
