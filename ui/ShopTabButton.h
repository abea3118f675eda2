#pragma once
// A tab of the shop (outfits or hats): its image shows whether it is the open tab, a news dot whether any
// of its items is new. Pressing it opens its tab.

#include <memory>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperationTarget.h"
#include "game/ContentItem.h"

namespace engine {
class Sprite;
}

class ShopMain;

class ShopTabButton : public engine::Component, public engine::UiOperationTarget {
 public:
  /// Skin or Hat.
  ShopContentType type = ShopContentType::Skin;
  /// The tab's image (its own object's when unset), and its colours open and closed.
  engine::Ref<engine::Image> img;
  engine::Color onColor = engine::Color::White();
  engine::Color offColor{0.55f, 0.5f, 0.65f, 1};
  /// The news dot (part "News" when unset).
  engine::Ref<engine::Image> newsImg;

  /// Binds "OnShopTabPressed" for the button's own click.
  ShopTabButton();
  void Awake() override;

  /// Opens its tab; the tap sound only when the tab changed.
  void OnPressed();
  void SetButtonImage(bool on);
  void SetNews(bool on);
  /// The shop among the button's parents (found on first use).
  ShopMain* shop();

  /// Layout fields: type, onColor, offColor.
  static void Describe(engine::FieldList<ShopTabButton>& f);

 private:
  void FindParts();
  engine::Ref<ShopMain> shop_;
};
