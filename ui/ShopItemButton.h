#pragma once
// One cosmetic in the shop's grid: its icon and the badges of its state (locked with the level that
// unlocks it, the ad badge of an item an ad may unlock, the price of an unlocked item not yet owned, the
// new dot, the selection outline). Pressing it asks the shop to select or unlock the item.

#include <functional>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperationTarget.h"
#include "toolkit/ui/TextSetter.h"

class ContentItemBase;
class ShopMain;

class ShopItemButton : public engine::Component, public engine::UiOperationTarget {
 public:
  /// Parts, found by name below the button when unset: Bg, Item, Overlay (images), Selected, Locked,
  /// Ads, Cost (objects), Locked/Level and Cost/Text (texts), News (image).
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::Image> overlayImg;
  engine::Ref<engine::GameObject> selectedOutline;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<QuorvinExtra::TextSetter> lockedText;
  engine::Ref<engine::GameObject> ads;
  engine::Ref<engine::GameObject> cost;
  engine::Ref<QuorvinExtra::TextSetter> costText;
  engine::Ref<engine::Image> newsImg;

  /// Binds "OnShopItemPressed" for the button's own click.
  ShopItemButton();

  /// Shows `i`; `isSelectedCallback` tells whether it is the shop's selected item.
  void Setup(const ContentItemBase* i, std::function<bool()> isSelectedCallback);
  /// Badges, icon and texts from the item's state now.
  void RefreshVisual();
  /// The button's click: the shop handles the item, then the tap sound.
  void OnPressed();
  /// The shop's selection changed: the outline follows, a news dot of an item no longer new goes.
  void OnContentSelectionChanged();

  /// The shop among the button's parents (found on first use).
  ShopMain* shop();
  const ContentItemBase* item() const { return item_; }
  /// An ad may unlock the item (ads enabled, and close enough to the player's progress or ad-only).
  bool canUnlockWithAds() const { return canUnlockWithAds_; }

  static void Describe(engine::FieldList<ShopItemButton>&) {}

 private:
  void FindParts();

  engine::Ref<ShopMain> shop_;
  const ContentItemBase* item_ = nullptr;
  bool canUnlockWithAds_ = false;
  std::function<bool()> isSelected_;
};
