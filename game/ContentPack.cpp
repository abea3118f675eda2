/*
 * Puts an item into the slot that matches its class, and swaps pieces the player does not own for
 * those of an earlier pack.
 */
#include "game/ContentPack.h"

#include "game/ContentItem.h"

void ContentPack::SetItem(const ContentItemBase* item) {
  if (const auto* h = dynamic_cast<const ContentItemHat*>(item)) {
    hat = h;
  } else if (const auto* s = dynamic_cast<const ContentItemSkin*>(item)) {
    skin = s;
  }
}

void ContentPack::ValidateForGame(const ContentPack& previousPack) {
  // Null counts as not owned, so an empty slot is refilled too.
  const auto owned = [](const ContentItemBase* item) { return item && item->IsBought() && item->IsUnlocked(); };
  if (!owned(hat)) hat = previousPack.hat;
  if (!owned(skin)) skin = previousPack.skin;
}
