#pragma once
// A character body made of rigid parts, each riding on one bone: the part's mesh is drawn at the bone's
// world pose times the part's offset. Animating or ragdolling the bones moves the body; no per-vertex
// skinning is needed for a toon character built from capsules and spheres.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

template <class T>
class FieldList;

/// One rigid piece of a skinned body.
struct SkinnedPart {
  /// The bone the part follows; a part whose bone is gone is not drawn.
  Ref<GameObject> bone;
  std::shared_ptr<Mesh> mesh;
  /// Null: the renderer's default material.
  std::shared_ptr<Material> material;
  /// Pose of the part in the bone's local space.
  Mat4 offset{1};

  /// Data keys: bone (object path), mesh, material, and the offset as position, rotation, scale.
  static void Describe(FieldList<SkinnedPart>& f);
};

class SkinnedMeshRenderer : public Component {
 public:
  /// The parts, drawn in order.
  std::vector<SkinnedPart> parts;

  /// Data key: parts.
  static void Describe(FieldList<SkinnedMeshRenderer>& f);

  /// Adds a part on `bone` placed at `position`, turned by `rotation` and scaled by `scale` in bone space.
  SkinnedPart& AddPart(GameObject& bone, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       const Vec3& position = Vec3(0), const Quat& rotation = Quat(1, 0, 0, 0),
                       const Vec3& scale = Vec3(1));
  /// World matrix of a part now (its bone's pose times its offset); identity when the bone is gone.
  static Mat4 PartMatrix(const SkinnedPart& part);
  /// World-space box around every drawable part.
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
