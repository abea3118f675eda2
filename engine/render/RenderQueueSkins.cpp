/*
 * Turns the registered skinned renderers into draws plus the bone matrices they point at. The
 * matrices are appended before the visibility test, because the same walk over the bones yields
 * the culling box. Draws refer to them by index, so they stay right when the vector grows.
 */
#include <algorithm>

#include "engine/render/BoundsMath.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Static, so the pointer kept in a queued draw outlives this call.
const Material& DefaultSkinMaterial() {
  static const Material kDefault(Color::White(), "Default");
  return kDefault;
}

}  // namespace

// Each skin is culled as a whole by the union of its bones' boxes carried by the bones' drawn poses, then
// queued submesh by submesh with one shared run of skinning matrices.
void RenderQueue::CollectSkins(const RenderSystem& system) {
  for (const SkinnedMeshRenderer* s : system.skinnedRenderers().items()) {
    if (!s->SkinDrawable()) continue;
    const SkinnedMesh& mesh = *s->skin();
    const size_t boneCount = mesh.inverseBind.size();
    const uint32_t first = static_cast<uint32_t>(skinBones.size());
    Bounds bounds;
    bool any = false;
    for (size_t i = 0; i < boneCount; ++i) {
      const Mat4 world = system.drawOffsets.DrawMatrix(s->bones[i]->transform());
      skinBones.push_back(world * mesh.inverseBind[i]);
      // An unused bone still gets its matrix, which keeps bone i at first + i; it only stays out
      // of the box.
      if (mesh.BoneUnused(i)) continue;
      const Bounds b = TransformBounds(mesh.boneBounds()[i], world);
      if (any) {
        bounds.Encapsulate(b);
      } else {
        bounds = b;
        any = true;
      }
    }
    // A skin without any used bone counts as culled. With 40 matrices queued before and 20 bones,
    // the resize goes from 60 back to 40.
    if (!any || !InView(bounds)) {
      skinBones.resize(first);
      ++stats.meshesCulled;
      continue;
    }
    ++stats.meshesVisible;
    for (size_t k = 0; k < mesh.submeshes.size(); ++k) {
      const SkinSubmesh& sub = mesh.submeshes[k];
      if (sub.indexCount == 0 || std::find(s->hidden.begin(), s->hidden.end(), sub.name) != s->hidden.end()) continue;
      // A missing or null material slot falls back to the default.
      const Material* m = k < s->materials.size() && s->materials[k] ? s->materials[k].get() : &DefaultSkinMaterial();
      SkinDraw d;
      d.mesh = &mesh;
      d.material = m;
      d.firstIndex = sub.firstIndex;
      d.indexCount = sub.indexCount;
      d.firstBone = first;
      d.boneCount = static_cast<uint32_t>(boneCount);
      d.outlineWidth = sub.outline ? std::max(0.0f, s->outlineWidth) : 0.0f;
      d.outlineColor = s->outlineColor;
      skins.push_back(d);
    }
  }
}

}  // namespace engine
