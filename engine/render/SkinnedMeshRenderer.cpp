#include "engine/render/SkinnedMeshRenderer.h"

#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/BoundsMath.h"
#include "engine/render/RenderSystem.h"

namespace engine {

SkinnedPart& SkinnedMeshRenderer::AddPart(GameObject& bone, std::shared_ptr<Mesh> mesh,
                                          std::shared_ptr<Material> material, const Vec3& position,
                                          const Quat& rotation, const Vec3& scale) {
  Mat4 offset = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  parts.push_back({Ref<GameObject>(&bone), std::move(mesh), std::move(material), offset});
  return parts.back();
}

Mat4 SkinnedMeshRenderer::PartMatrix(const SkinnedPart& part) {
  GameObject* bone = part.bone.Get();
  if (!bone) return Mat4(1);
  return bone->transform().localToWorldMatrix() * part.offset;
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  Bounds out{transform().position(), Vec3(0)};
  bool first = true;
  for (const SkinnedPart& p : parts) {
    if (!p.mesh || !p.bone) continue;
    Bounds b = TransformBounds(p.mesh->bounds(), PartMatrix(p));
    if (first) {
      out = b;
      first = false;
    } else {
      out.Encapsulate(b);
    }
  }
  return out;
}

void SkinnedMeshRenderer::OnEnable() { RenderSystem::Current().skinnedRenderers().Add(this); }

void SkinnedMeshRenderer::OnDisable() { RenderSystem::Current().skinnedRenderers().Remove(this); }

}  // namespace engine
