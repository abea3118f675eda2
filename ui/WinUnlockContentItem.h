#pragma once
// One cosmetic the last win unlocked, on the win screen: its icon, popping in with a burst. Tapping it
// takes the player to the shop on that item.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperationTarget.h"

class ContentItemBase;

class WinUnlockContentItem : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The part that pops in (its own transform when unset).
  engine::Ref<engine::Transform> root;
  /// Parts "Bg" and "Item" when unset.
  engine::Ref<engine::Image> bgImg;
  engine::Ref<engine::Image> itemImg;
  /// Optional burst played as it appears.
  engine::Ref<engine::ParticleSystem> unlockFX;

  /// Binds "OnUnlockedItemPressed" for its own click.
  WinUnlockContentItem();

  /// Shows `i`.
  void Setup(const ContentItemBase* i);
  /// The icon from the item (kept when the item has none).
  void RefreshVisual();
  /// The click: the next level's start opens the shop on this item; leaves the win screen at once when
  /// its buttons are up.
  void OnPressed();
  const ContentItemBase* item() const { return item_; }

  /// Fills `parent` with one item per entry of `items`, cloned from its first child that carries a
  /// WinUnlockContentItem (kept hidden as the template); the earlier clones go, other children stay. Returns how many
  /// it made.
  static int Fill(engine::Transform& parent, const std::vector<const ContentItemBase*>& items);

  static void Describe(engine::FieldList<WinUnlockContentItem>&) {}

 private:
  void FindParts();
  const ContentItemBase* item_ = nullptr;
};

/// The row of the win screen's unlocked items: one WinUnlockContentItem per item, built from the layout
/// node `item`.
class WinUnlockContentList : public engine::Component {
 public:
  /// The layout node of one item (a node with a "winUnlockContentItem" block).
  nlohmann::json item;

  /// Replaces the row's items with one per entry of `items`, popping in one after another; other
  /// children stay. Returns how many it made.
  int Fill(const std::vector<const ContentItemBase*>& items);

  /// Layout field: item.
  static void Describe(engine::FieldList<WinUnlockContentList>& f) { f.Add("item", &WinUnlockContentList::item); }
};
