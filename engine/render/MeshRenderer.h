#pragma once
// Draws one mesh with one material at its object's transform.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class FieldList;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  /// A renderer of `mesh` with `material`.
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

  /// The shape; null draws nothing.
  std::shared_ptr<Mesh> mesh;
  /// The look; null draws with the renderer's default white material.
  std::shared_ptr<Material> material;

  /// Data keys: mesh (a shape recipe), material (a colour or material fields); see RenderData.
  static void Describe(FieldList<MeshRenderer>& f);

  /// World-space box around the mesh as placed now.
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
