#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/render/BoundsMath.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), Vec3(0)};
  return TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderSystem::Current().meshRenderers().Add(this); }

void MeshRenderer::OnDisable() { RenderSystem::Current().meshRenderers().Remove(this); }

}  // namespace engine
