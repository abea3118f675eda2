// Dressing a cheerleader: the outfit's looks replace the materials of the body parts they name, and the
// hat's template is worn at the hat locator. What the pack lacks comes from the catalogue's defaults.

#include <vector>

#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/ContentManager.h"

void Cheerleader::SetContentPack(const ContentPack& pack) {
  contentPack_ = pack;
  const ContentManager* catalogue = ContentManager::Instance();
  const ContentItemSkin* skin = pack.skin ? pack.skin : catalogue ? catalogue->defaultSkin() : nullptr;
  const ContentItemHat* hatItem = pack.hat ? pack.hat : catalogue ? catalogue->defaultHat() : nullptr;

  if (engine::SkinnedMeshRenderer* body = skinMR.Get()) {
    // The slots an outfit dresses: one per submesh of her skin, or one per rigid part of an older body.
    std::vector<std::shared_ptr<engine::Material>*> slots;
    for (std::shared_ptr<engine::Material>& m : body->materials) slots.push_back(&m);
    for (engine::SkinnedPart& part : body->parts) slots.push_back(&part.material);
    if (bareMaterials_.size() != slots.size()) {
      bareMaterials_.clear();
      for (const std::shared_ptr<engine::Material>* slot : slots) bareMaterials_.push_back(*slot);
    }
    for (size_t i = 0; i < slots.size(); ++i) {
      const std::shared_ptr<engine::Material>& bare = bareMaterials_[i];
      const SkinLook* look = nullptr;
      if (skin && bare) {
        look = skin->skinMaterial.LookOf(bare->name);
        // The skirt wears the top's look unless the outfit gives it one of its own.
        if (!look && bare->name == "Skirt") look = skin->skinMaterial.LookOf("Squad");
      }
      *slots[i] = look ? look->Material() : bare;
    }
  }

  if (engine::GameObject* old = hat_.Get()) engine::DestroyImmediate(old);
  hat_.Reset();
  engine::Transform* locator = hatLocator.Get();
  if (!hatItem || hatItem->hat.empty() || !locator) return;
  engine::GameObject* worn = engine::Instantiate(hatItem->hat, locator);
  if (!worn) {
    engine::Log::Warning("Cheerleader: the hat '" + hatItem->contentID + "' names the template '" + hatItem->hat +
                         "', which does not exist; she wears none");
    return;
  }
  worn->transform().SetLocalPositionAndRotation(engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  worn->transform().SetLocalScale(engine::Vec3(1));
  hat_ = worn;
}
