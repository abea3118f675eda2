/*
 * Ties a mesh and a material to an object: the component enters the current RenderSystem's list
 * while enabled, and its data goes through RenderData.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/assets/FieldList.h"
#include "engine/render/BoundsMath.h"
#include "engine/render/RenderData.h"
#include "engine/render/RenderSystem.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the box has no size and sits at the object's position.
  if (!mesh) return {transform().position(), Vec3(0)};
  return TransformBounds(mesh->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderSystem::Current().meshRenderers().Add(this); }

// Undoes OnEnable(), which handed the list a bare pointer to this component.
void MeshRenderer::OnDisable() { RenderSystem::Current().meshRenderers().Remove(this); }

// Both members are shared pointers, so custom readers and writers pass the pointer itself to
// RenderData, which can then replace it when reading.
void MeshRenderer::Describe(FieldList<MeshRenderer>& f) {
  f.AddCustom(
       "mesh",
       [](MeshRenderer& r, const nlohmann::json& j, const LoadContext& ctx) {
         return RenderData::ReadMesh(r.mesh, j, ctx);
       },
       [](const MeshRenderer& r, const WriteContext&) { return RenderData::WriteMesh(r.mesh); })
      .AddCustom(
          "material",
          [](MeshRenderer& r, const nlohmann::json& j, const LoadContext& ctx) {
            return RenderData::ReadMaterial(r.material, j, ctx);
          },
          [](const MeshRenderer& r, const WriteContext&) { return RenderData::WriteMaterial(r.material); });
}

}  // namespace engine
