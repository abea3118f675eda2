#pragma once
// A character body riding on bones, in two forms that may be mixed: a skin (one continuous SkinnedMesh whose
// vertices follow up to four bones each, drawn with one bone matrix per bone: the bone's world pose times
// its inverse bind pose) and rigid parts (a mesh drawn at one bone's pose times the part's offset).
// Animating or ragdolling the bones moves the body; the bounds follow the bones.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMesh.h"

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
  /// The skin's bones, in the skin's bone order; a skin whose bones are not all there is not drawn.
  std::vector<Ref<GameObject>> bones;
  /// Per submesh of the skin: its material (null or missing: the renderer's default).
  std::vector<std::shared_ptr<Material>> materials;
  /// Names of the skin's submeshes that are not drawn (alternative faces, hidden clothes).
  std::vector<std::string> hidden;
  /// The skin's outline: colour and width in pixels of the 540x960 reference screen (0: none; on the
  /// software renderer a hull round a character costs about as much as drawing her again).
  Color outlineColor{0.16f, 0.09f, 0.14f, 1};
  float outlineWidth = 0;

  /// Data keys: parts, skin (a file under the assets folder), bones, materials, hidden, outlineColor,
  /// outlineWidth.
  static void Describe(FieldList<SkinnedMeshRenderer>& f);

  /// The skin (null: parts only).
  const std::shared_ptr<SkinnedMesh>& skin() const { return skin_; }
  /// Where the skin was loaded from ("" when set in code).
  const std::string& skinFile() const { return skinFile_; }
  /// Loads and uses the skin at `relative` under the assets folder; false (and no skin) when it cannot.
  bool SetSkinFile(const std::string& relative);
  /// Uses `mesh` as the skin.
  void SetSkin(std::shared_ptr<SkinnedMesh> mesh, std::string file = "");
  /// True when a skin is set and every one of its bones is bound.
  bool SkinDrawable() const;
  /// The skinning matrix of bone `i` now (its world pose times its inverse bind pose); identity when gone.
  Mat4 BoneMatrix(size_t i) const;

  /// The material a submesh of the skin is drawn with (null: the default), by the submesh's name.
  std::shared_ptr<Material> SubmeshMaterial(const std::string& submesh) const;
  /// Draws the named submesh with `material`; false when the skin has no such submesh.
  bool SetSubmeshMaterial(const std::string& submesh, std::shared_ptr<Material> material);
  /// Shows or hides the named submesh; false when the skin has no such submesh.
  bool SetSubmeshVisible(const std::string& submesh, bool visible);
  bool SubmeshVisible(const std::string& submesh) const;

  /// Adds a part on `bone` placed at `position`, turned by `rotation` and scaled by `scale` in bone space.
  SkinnedPart& AddPart(GameObject& bone, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                       const Vec3& position = Vec3(0), const Quat& rotation = Quat(1, 0, 0, 0),
                       const Vec3& scale = Vec3(1));
  /// World matrix of a part now (its bone's pose times its offset); identity when the bone is gone.
  static Mat4 PartMatrix(const SkinnedPart& part);
  /// World-space box around every drawable part and the skin in its pose now.
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<SkinnedMesh> skin_;
  std::string skinFile_;
};

}  // namespace engine
