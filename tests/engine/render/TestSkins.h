#pragma once
// A small skin for tests: a bar 0.5 x 2 x 0.5 standing on the origin, its lower half ("Lower") on bone 0 at
// the origin and its upper half ("Upper") on bone 1 at (0, 1, 0); the middle ring of vertices follows both.
// Unlit tests only: the normals point away from the bar's axis.

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ProceduralMeshes.h"
#include "engine/render/SkinnedMesh.h"

namespace engine::test {

inline std::shared_ptr<SkinnedMesh> MakeBarSkin() {
  auto skin = std::make_shared<SkinnedMesh>();
  skin->boneNames = {"Lower", "Upper"};
  skin->inverseBind = {Mat4(1), glm::translate(Mat4(1), Vec3(0, -1, 0))};
  std::vector<uint32_t> lower, upper;
  for (int half = 0; half < 2; ++half) {
    auto box = ProceduralMeshes::Box({0.5f, 1, 0.5f});
    const uint32_t base = static_cast<uint32_t>(skin->vertices.size());
    for (const MeshVertex& mv : box->vertices()) {
      SkinVertex v;
      v.position = mv.position + Vec3(0, 0.5f + static_cast<float>(half), 0);
      // Normals straight out from the bar's axis, as a rounded body's would be, so its outline is closed.
      v.normal = glm::normalize(Vec3(v.position.x, 0, v.position.z));
      const bool middle = std::abs(v.position.y - 1.0f) < 1e-4f;
      v.bones[0] = static_cast<uint8_t>(half);
      v.bones[1] = static_cast<uint8_t>(1 - half);
      v.weights[0] = middle ? 128 : 255;
      v.weights[1] = middle ? 127 : 0;
      skin->vertices.push_back(v);
    }
    for (uint32_t i : box->indices()) (half ? upper : lower).push_back(base + i);
  }
  skin->submeshes = {{"Lower", 0, static_cast<uint32_t>(lower.size()), true},
                     {"Upper", static_cast<uint32_t>(lower.size()), static_cast<uint32_t>(upper.size()), true}};
  skin->indices = lower;
  skin->indices.insert(skin->indices.end(), upper.begin(), upper.end());
  skin->MarkChanged();
  return skin;
}

}  // namespace engine::test
