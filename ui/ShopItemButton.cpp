/*
 * Shows one shop item and its state badges, and hands presses to the shop above it. Setup must
 * come first: it stores the item, the selection test and the ad decision, then RefreshVisual
 * derives the badges from the item's present state. OnContentSelectionChanged is the lighter
 * update for when only the selection moved.
 */
#include "ui/ShopItemButton.h"

#include "engine/ui/UiAssets.h"
#include "game/ContentItem.h"
#include "game/GamePrefs.h"
#include "services/PublishingConfig.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"
#include "ui/ShopMain.h"

namespace {

// How far past the player's progress (in levels) an item may be unlocked by an ad.
constexpr int kAdReachLevels = 6;

void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

ShopItemButton::ShopItemButton() {
  BindOperation("OnShopItemPressed", [this] { OnPressed(); });
}

void ShopItemButton::FindParts() {
  screen_parts::Find(*this, "Bg", bgImg);
  screen_parts::Find(*this, "Item", itemImg);
  screen_parts::Find(*this, "Overlay", overlayImg);
  screen_parts::Find(*this, "Selected", selectedOutline);
  screen_parts::Find(*this, "Locked", locked);
  screen_parts::Find(*this, "Locked/Level", lockedText);
  screen_parts::Find(*this, "Ads", ads);
  screen_parts::Find(*this, "Cost", cost);
  screen_parts::Find(*this, "Cost/Text", costText);
  screen_parts::Find(*this, "News", newsImg);
}

ShopMain* ShopItemButton::shop() {
  if (!shop_) shop_ = gameObject().GetComponentInParent<ShopMain>(true);
  return shop_.Get();
}

// The item is kept as a plain pointer, not owned, so it must outlive its use here; null is allowed
// and leaves the badges untouched.
void ShopItemButton::Setup(const ContentItemBase* i, std::function<bool()> isSelectedCallback) {
  item_ = i;
  isSelected_ = std::move(isSelectedCallback);
  const QuorvinExtra::PublishingConfig* publishing = QuorvinExtra::PublishingConfig::Instance();
  // A missing publishing config counts as ads enabled.
  const bool adsEnabled = !publishing || publishing->adsEnabled;
  // With level 4 finished last, items unlocking up to level 10 qualify and level 11 does not,
  // unless it is ad-only. The result is fixed until the next Setup; RefreshVisual does not
  // recompute it.
  canUnlockWithAds_ =
      i && adsEnabled && (i->adOnly || i->unlockLevel <= GamePrefs::LastFinishedLevel() + kAdReachLevels);
  RefreshVisual();
}

void ShopItemButton::RefreshVisual() {
  FindParts();
  if (!item_) return;
  const bool u = item_->IsUnlocked();
  const bool b = item_->IsBought();
  const bool s = isSelected_ && isSelected_();
  const bool n = item_->IsNew();
  // The ad badge offers an unlock: an item already unlocked has nothing left for an ad to give.
  SetActive(ads.Get(), canUnlockWithAds_ && !u);
  // Locked and price never show together: the lock needs an item not unlocked, the price one that
  // is. A bought item shows neither.
  SetActive(locked.Get(), !u && !b);
  SetActive(cost.Get(), u && !b);
  // The overlay goes away only once the item is both unlocked and bought.
  if (engine::Image* overlay = overlayImg.Get()) overlay->gameObject().SetActive(!u || !b);
  SetActive(selectedOutline.Get(), s);
  if (engine::Image* news = newsImg.Get()) news->gameObject().SetActive(u && !b && n);
  if (engine::Image* icon = itemImg.Get(); icon && !item_->displayIcon.empty()) {
    // An unknown sprite name leaves the icon as it was.
    if (auto sprite = engine::UiAssets::SpriteByName(item_->displayIcon)) icon->sprite = sprite;
  }
  if (QuorvinExtra::TextSetter* t = lockedText.Get()) {
    // An item no win unlocks shows only its lock and the ad badge.
    t->gameObject().SetActive(!item_->adOnly);
    t->Set(item_->unlockLevel);
  }
  if (QuorvinExtra::TextSetter* t = costText.Get()) t->Set(item_->buyCost);
}

void ShopItemButton::OnPressed() {
  if (ShopMain* s = shop()) {
    s->OnItemButtonPressed(*this);
    // The sound is tied to finding a shop: a button outside one stays silent.
    if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  }
}

void ShopItemButton::OnContentSelectionChanged() {
  SetActive(selectedOutline.Get(), isSelected_ && isSelected_());
  engine::Image* news = newsImg.Get();
  // This only takes the dot away; showing one again is left to RefreshVisual.
  if (news && news->gameObject().activeSelf() && item_ && !item_->IsNew()) news->gameObject().SetActive(false);
}
