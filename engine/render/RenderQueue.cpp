/*
 * Turns the scene's render components into flat lists of draws, sprites and batches for one frame.
 * Build clears the previous frame, fills in camera and lighting, derives the frustum planes and
 * then runs the collectors, which cull against those planes and place objects by the render
 * system's drawing poses. Mesh draws are sorted before they are batched, while shadows and
 * particles append quads to one shared vertex list that their batches index. The queue keeps raw
 * pointers to meshes, materials, textures and the UI list, so these must outlive its use.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// One shared instance, so renderers without a material compare equal by pointer and can be batched
// together.
const Material& DefaultMaterial() {
  static const Material kDefault(Color::White(), "Default");
  return kDefault;
}

// Lifts shadow discs off the ground they lie on, together with the GL polygon offset, so they never
// flicker against it.
constexpr float kShadowLift = 0.01f;

}  // namespace

void RenderQueue::Build(const RenderSystem& system, int w, int h, const UiDrawList& uiList) {
  // At least one pixel each way, so the aspect ratio below never divides by zero.
  width = std::max(1, w);
  height = std::max(1, h);
  ui = &uiList;
  stats = {};
  stats.uiCommands = static_cast<int>(uiList.commands.size());
  // Clearing keeps the vectors' capacity, so a queue reused from frame to frame seldom has to
  // allocate.
  opaque.clear();
  transparent.clear();
  opaqueBatches.clear();
  transparentBatches.clear();
  skins.clear();
  skinBones.clear();
  spriteVertices.clear();
  spriteBatches.clear();

  const Camera* cam = system.mainCamera();
  // Without a main camera `valid` stays unset and nothing is collected, yet the lighting and the
  // UI count are still filled in.
  camera = FrameCamera{};
  if (cam) {
    camera.valid = true;
    Vec3 drawnPosition;
    Quat q;
    system.CameraDrawPose(*cam, drawnPosition, q);
    // The view matrix inverts translation times rotation only; scale plays no part.
    camera.view = glm::inverse(glm::translate(Mat4(1), drawnPosition) * glm::mat4_cast(q));
    camera.projection = cam->projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    camera.viewProjection = camera.projection * camera.view;
    camera.position = drawnPosition;
    camera.right = q * Vec3(1, 0, 0);
    camera.up = q * Vec3(0, 1, 0);
    camera.forward = q * Vec3(0, 0, 1);
    camera.background = cam->backgroundColor;
    if (cam->postEffect) camera.postEffect = *cam->postEffect;
  }

  lighting = FrameLighting{};
  if (!system.lights().items().empty()) {
    // Only the first registered light counts. Negative intensity becomes zero, but there is no
    // upper limit: colour 0.8 at intensity 1.5 gives 1.2.
    const DirectionalLight* light = system.lights().items().front();
    lighting.lightDirection = light->direction();
    float k = std::max(0.0f, light->intensity);
    lighting.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
  }
  const RenderSettings& rs = system.settings;
  lighting.ambient = rs.ambientColor;
  // An empty or reversed range switches fog off, so fogEnd - fogStart is positive whenever fog is
  // on.
  lighting.fog = rs.fog && rs.fogEnd > rs.fogStart;
  lighting.fogColor = rs.fogColor;
  lighting.fogStart = rs.fogStart;
  lighting.fogEnd = rs.fogEnd;
  if (const ShaderGlobals* globals = system.engine().FindService<ShaderGlobals>()) {
    lighting.dim = std::clamp(globals->GetFloat(Shader::kGlobalDim), 0.0f, 1.0f);
    lighting.dimColor = globals->GetColor(Shader::kGlobalDimColor, Color::Black());
  }

  if (!camera.valid) return;
  // Frustum planes (Gribb and Hartmann) from the rows of the view-projection matrix.
  const Mat4& m = camera.viewProjection;
  // glm indexes matrices by column first, so a row has to be gathered across the four columns.
  Vec4 row[4];
  for (int i = 0; i < 4; ++i) row[i] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
  // Each plane faces inwards and gives a value of zero or more for points inside. A point with
  // clip x = 2 and w = 1 gives 1 - 2 = -1 on the next plane and is outside. The planes are not
  // normalised, so tests must scale their radius by the normal.
  planes_[0] = row[3] + row[0];
  planes_[1] = row[3] - row[0];
  planes_[2] = row[3] + row[1];
  planes_[3] = row[3] - row[1];
  planes_[4] = row[3] + row[2];
  planes_[5] = row[3] - row[2];

  CollectMeshes(system);
  // Shadows come before particles, which puts their batches ahead in spriteBatches.
  CollectShadows(system);
  CollectParticles(system);
}

void RenderQueue::CollectMeshes(const RenderSystem& system) {
  for (const MeshRenderer* r : system.meshRenderers().items()) {
    if (!r->mesh || r->mesh->indices().empty()) continue;
    const Mat4 model = system.drawOffsets.DrawMatrix(r->transform());
    AddDraw(r->mesh.get(), r->material ? r->material.get() : &DefaultMaterial(), model,
            TransformBounds(r->mesh->bounds(), model));
  }
  for (const SkinnedMeshRenderer* s : system.skinnedRenderers().items()) {
    for (const SkinnedPart& part : s->parts) {
      if (!part.mesh || part.mesh->indices().empty() || !part.bone) continue;
      const GameObject* bone = part.bone.Get();
      // The part's offset applies first, in the bone's space, and the bone's drawing matrix then
      // takes it to the world.
      const Mat4 model = bone ? system.drawOffsets.DrawMatrix(bone->transform()) * part.offset : Mat4(1);
      AddDraw(part.mesh.get(), part.material ? part.material.get() : &DefaultMaterial(), model,
              TransformBounds(part.mesh->bounds(), model));
    }
  }
  CollectSkins(system);
  // Sorting must precede MakeBatches, which merges neighbours only and stores indices into the
  // sorted list. Ordering by material and then mesh brings equal pairs together.
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
    return a.mesh->id() < b.mesh->id();
  });
  // Farthest first, so nearer surfaces blend over those behind them. Equal meshes are batched here
  // only when they happen to be adjacent in depth.
  std::sort(transparent.begin(), transparent.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  MakeBatches(opaque, opaqueBatches);
  MakeBatches(transparent, transparentBatches);
  stats.batches = static_cast<int>(opaqueBatches.size() + transparentBatches.size());
}

// `reach` is the box's half-size projected on the plane normal. With normal (1, 0, 0), w = 0 and
// centre x = -3, an x extent of 2 gives -1 and is culled, while 4 gives 1 and stays. A box outside
// near a frustum corner can still pass, which costs a draw but loses nothing visible.
bool RenderQueue::InView(const Bounds& b) const {
  for (const Vec4& p : planes_) {
    Vec3 n(p);
    float reach = glm::dot(b.extents, glm::abs(n));
    if (glm::dot(n, b.center) + p.w + reach < 0) return false;
  }
  return true;
}

void RenderQueue::AddDraw(const Mesh* mesh, const Material* material, const Mat4& model, const Bounds& b) {
  if (!InView(b)) {
    ++stats.meshesCulled;
    return;
  }
  ++stats.meshesVisible;
  // Distance along the view direction to the centre of the bounds, not to the object's origin,
  // which may lie far from its geometry.
  float depth = glm::dot(b.center - camera.position, camera.forward);
  (material->transparent ? transparent : opaque).push_back({mesh, material, model, depth});
}

// `out` must be empty at the start, or the first item could join a batch of another list. Items A
// A B A give three batches, (first 0, count 2), (2, 1) and (3, 1).
void RenderQueue::MakeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out) {
  for (uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& d = items[i];
    if (!out.empty() && out.back().mesh == d.mesh && out.back().material == d.material) {
      ++out.back().count;
    } else {
      out.push_back({d.mesh, d.material, i, 1});
    }
  }
}

// `u` and `v` are half-axes from the centre `c`. Each quad adds exactly four vertices, so the
// vertex count divided by 4 is the index of the next quad, which the callers rely on.
void RenderQueue::AddQuad(const Vec3& c, const Vec3& u, const Vec3& v, uint32_t color) {
  // uv (0,0) is the image's top-left, so a texture stands upright on the billboard.
  spriteVertices.push_back({c - u - v, {0, 1}, color});
  spriteVertices.push_back({c + u - v, {1, 1}, color});
  spriteVertices.push_back({c + u + v, {1, 0}, color});
  spriteVertices.push_back({c - u + v, {0, 0}, color});
}

void RenderQueue::PushSpriteBatch(const SpriteBatch& b) {
  if (b.quadCount == 0) return;
  if (!spriteBatches.empty()) {
    SpriteBatch& last = spriteBatches.back();
    // Merging needs equal state and touching quad ranges: a batch with first 0 and count 3 absorbs
    // one with first 3 and count 2, making 5. Softness is compared exactly.
    if (last.texture == b.texture && last.blend == b.blend && last.softness == b.softness && last.shadow == b.shadow &&
        last.firstQuad + last.quadCount == b.firstQuad) {
      last.quadCount += b.quadCount;
      return;
    }
  }
  spriteBatches.push_back(b);
}

void RenderQueue::CollectShadows(const RenderSystem& system) {
  for (const BlobShadow* s : system.blobShadows().items()) {
    float r = s->currentRadius();
    float a = s->currentOpacity();
    if (r <= 0 || a <= 0) continue;
    // Under the body where it is drawn, not where the last physics step left it.
    const Vec3 drawn = system.drawOffsets.DrawPosition(s->transform());
    const Vec3 simulated = s->transform().position();
    // Only the horizontal drawing offset is applied; the height comes from the shadow's own centre
    // plus the lift.
    Vec3 c = s->center() + Vec3(drawn.x - simulated.x, kShadowLift, drawn.z - simulated.z);
    bool inside = true;
    for (const Vec4& p : planes_) {
      // The quad is flat in xz, so its reach towards a plane has no y term.
      if (glm::dot(Vec3(p), c) + p.w + r * (std::abs(p.x) + std::abs(p.z)) < 0) inside = false;
    }
    if (!inside) continue;
    // Taken before AddQuad, while the count still names the quad about to be added.
    uint32_t first = static_cast<uint32_t>(spriteVertices.size() / 4);
    AddQuad(c, {r, 0, 0}, {0, 0, r}, PackColor({s->color.r, s->color.g, s->color.b, a}));
    PushSpriteBatch({nullptr, ParticleBlend::Alpha, std::clamp(s->softness, 0.0f, 1.0f), true, first, 1});
    ++stats.blobShadows;
  }
}

void RenderQueue::CollectParticles(const RenderSystem& system) {
  const auto& systems = system.particleSystems().items();
  // Systems sharing blend and image are drawn in one batch; order them so they sit next to each other.
  particleOrder_.clear();
  for (uint32_t i = 0; i < systems.size(); ++i) particleOrder_.push_back(i);
  std::sort(particleOrder_.begin(), particleOrder_.end(), [&](uint32_t a, uint32_t b) {
    const ParticleSystemSettings& x = systems[a]->settings;
    const ParticleSystemSettings& y = systems[b]->settings;
    if (x.blend != y.blend) return x.blend < y.blend;
    // std::less gives a total order even for unrelated pointers, which the built-in < does not
    // promise.
    if (x.texture.get() != y.texture.get()) return std::less<>()(x.texture.get(), y.texture.get());
    // The index breaks ties, since std::sort is not stable; systems with equal state keep their
    // registration order.
    return a < b;
  });
  for (uint32_t index : particleOrder_) {
    const ParticleSystem* ps = systems[index];
    if (ps->particles().empty()) continue;
    const ParticleSystemSettings& s = ps->settings;
    const bool local = s.simulationSpace == ParticleSpace::Local;
    const Mat4 m = system.drawOffsets.DrawMatrix(ps->transform());
    uint32_t first = static_cast<uint32_t>(spriteVertices.size() / 4);
    for (const Particle& p : ps->particles()) {
      float half = p.size * 0.5f;
      if (half <= 0 || p.color.a <= 0) continue;
      // Local particles follow the system's drawing matrix in position only; size and rotation are
      // used as they are.
      Vec3 c = local ? Vec3(m * Vec4(p.position, 1)) : p.position;
      bool inside = true;
      for (const Vec4& pl : planes_) {
        if (glm::dot(Vec3(pl), c) + pl.w + half * glm::length(Vec3(pl)) < 0) inside = false;
      }
      if (!inside) continue;
      float a = glm::radians(p.rotation);
      // Both axes have length `half` and stay perpendicular in the camera plane. At 90 degrees cs
      // is 0 and sn is `half`, so u becomes up * half and v becomes -right * half.
      float cs = std::cos(a) * half, sn = std::sin(a) * half;
      Vec3 u = camera.right * cs + camera.up * sn;
      Vec3 v = camera.up * cs - camera.right * sn;
      AddQuad(c, u, v, PackColor(p.color));
    }
    // Counts only quads that survived the tests above. If none did, PushSpriteBatch drops the
    // batch.
    uint32_t count = static_cast<uint32_t>(spriteVertices.size() / 4) - first;
    stats.particles += static_cast<int>(count);
    PushSpriteBatch({s.texture.get(), s.blend, std::clamp(s.softness, 0.0f, 1.0f), false, first, count});
  }
}

}  // namespace engine
