#pragma once
// How a cheerleader is dressed and what her face says, on top of her skin (the SkinnedMeshRenderer in
// `Cheerleader::skinMR`): materials for her skin and her outfit, the place a hat goes (the Head bone and
// an offset above her hair), and her expression (which of the skin's mouths shows). A light view of one
// cheerleader; it holds nothing of its own.
//
//   CheerLook look(cheer);
//   look.SetOutfitMaterial(std::make_shared<engine::Material>(engine::Color{0.2f, 0.5f, 1, 1}));
//   hat->transform().SetParent(look.HeadAttachment().bone.Get());

#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Types.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

class Cheerleader;

class CheerLook {
 public:
  /// The faces of the skin: each shows one of its mouths.
  enum class Expression { Smile, Grin, Surprise };

  /// Where an attachment rides: a bone and a position in the bone's space.
  struct Attachment {
    engine::Ref<engine::Transform> bone;
    engine::Vec3 offset{0};
    /// True when the bone is there.
    explicit operator bool() const { return static_cast<bool>(bone); }
  };

  /// The submeshes of her skin and of her outfit (top and skirt; the shoes stay white).
  static std::span<const char* const> SkinParts();
  static std::span<const char* const> OutfitParts();

  explicit CheerLook(Cheerleader& cheer);

  /// Her skin renderer (null when she has none).
  engine::SkinnedMeshRenderer* renderer() const;
  /// Draws her skin with `material`; false when she has no skin to dress.
  bool SetSkinMaterial(std::shared_ptr<engine::Material> material);
  /// Draws her top and skirt with `material`; false when she has no skin to dress.
  bool SetOutfitMaterial(std::shared_ptr<engine::Material> material);
  /// Draws any one submesh of her skin ("Hair", "Shoes", "PomPoms", "Bow", ...); false when there is none.
  bool SetPartMaterial(const std::string& submesh, std::shared_ptr<engine::Material> material);
  /// The material a submesh is drawn with now (null: none or the default).
  std::shared_ptr<engine::Material> PartMaterial(const std::string& submesh) const;

  /// The top of her hair: the Head bone and the hat locator's place in it (the hat locator is the bone's
  /// child "HatLocator"); empty when she has no head.
  Attachment HeadAttachment() const;

  /// Shows the mouth of `e` and hides the others; false when her skin has no mouths.
  bool SetExpression(Expression e);
  /// The expression her visible mouth shows (Smile when none is known).
  Expression expression() const;

 private:
  Cheerleader& cheer_;
};
