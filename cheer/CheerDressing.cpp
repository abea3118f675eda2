// Dressing a cheerleader: the outfit's looks replace the materials of the body parts they name, and the
// hat's template is worn at the hat locator. What the pack lacks comes from the catalogue's defaults.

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
    if (bareMaterials_.size() != body->parts.size()) {
      bareMaterials_.clear();
      for (const engine::SkinnedPart& part : body->parts) bareMaterials_.push_back(part.material);
    }
    for (size_t i = 0; i < body->parts.size(); ++i) {
      const std::shared_ptr<engine::Material>& bare = bareMaterials_[i];
      const SkinLook* look = skin && bare ? skin->skinMaterial.LookOf(bare->name) : nullptr;
      body->parts[i].material = look ? look->Material() : bare;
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
