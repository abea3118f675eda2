/*
 * Keeps two packs for a visit to the shop: the one worn at opening, and a preview copy that
 * selections are written into. Opening resets this state and enters a tab, which rebuilds the grid
 * and selects the previewed item of that kind. Taps on unlocked items, finished ads and direct
 * jumps meet in SelectContentItem, which updates buttons, preview and cheerleader together. Buying
 * and unlocking change the item at once, while the pack goes to ContentManager when the shop
 * closes. currentTab also serves as the sign that the shop is open.
 */
#include "ui/ShopMain.h"

#include "cheer/CheerBodypart.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/UiLayoutLoader.h"
#include "game/ContentManager.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "services/AdsCore.h"
#include "services/AnalyticsCore.h"
#include "services/SoundController.h"
#include "ui/NoAdsNotice.h"
#include "ui/RewardedOffer.h"
#include "ui/ScreenParts.h"
#include "ui/ShopItemButton.h"
#include "ui/ShopTabButton.h"

namespace {

void ShopSound(void (SoundController::*play)()) {
  if (SoundController* sound = SoundController::Current()) (sound->*play)();
}

Cheerleader* ShopCheerleader() {
  LevelRoot* root = GameController::ActiveRoot();
  return root ? root->currentCheerleader.Get() : nullptr;
}

// Height above her hip at which the dress-up effect bursts.
constexpr float kCosmeticFXLift = 0.4f;

}  // namespace

ShopMain::ShopMain() {
  BindOperation("OnBuyButtonPressed", [this] { OnBuyButtonPressed(); });
}

void ShopMain::Describe(engine::FieldList<ShopMain>& f) { f.Add("itemButton", &ShopMain::itemButton); }

void ShopMain::Awake() {
  FindParts();
  // A holder of designer templates in the scene is never shown.
  if (engine::Transform* prefabs = transform().Find("prefabs")) prefabs->gameObject().SetActive(false);
}

void ShopMain::FindParts() {
  screen_parts::Find(*this, "Panel/Grid", contentsParent);
  screen_parts::Find(*this, "RightCorner/CoinCorner", coinCorner);
  screen_parts::Find(*this, "Panel/Buy", buyButton);
  screen_parts::Find(*this, "Panel/Buy/Label", buyButtonText);
  screen_parts::Find(*this, "Panel/Buy/OutOfCoin", outOfCoinNoti);
  screen_parts::Find(*this, "Panel/NoAds", noAdsNoti);
}

const std::vector<engine::Ref<ShopTabButton>>& ShopMain::tabButtons() {
  // The flag, not an empty list, marks the search as done, so a shop without tab buttons is not
  // searched again. Tabs added later are not picked up.
  if (!buttonsFound_) {
    buttonsFound_ = true;
    for (ShopTabButton* b : gameObject().GetComponentsInChildren<ShopTabButton>(true)) buttons_.push_back(b);
  }
  return buttons_;
}

void ShopMain::OnEnable() {
  FindParts();
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ResetValue(std::nullopt);
  for (engine::GameObject* notice : {outOfCoinNoti.Get(), noAdsNoti.Get()}) {
    if (notice) notice->SetActive(false);
  }
  const ContentManager* catalogue = ContentManager::Instance();
  previousPack = catalogue ? catalogue->CurrentContentPack() : ContentPack{};
  previewPack = previousPack.Copy();
  // Both are cleared before SwitchToTab: a leftover Skin tab would make it return early with the
  // old grid, and a leftover item equal to the worn one would make SelectContentItem skip the
  // preview and buy button.
  currentTab.reset();
  currentSelectedItem = nullptr;
  SwitchToTab(ShopContentType::Skin);
}

void ShopMain::OnDisable() {
  // OnCloseShop clears currentTab, so a shop already closed by a direct call is not committed
  // again when it is disabled.
  if (currentTab) OnCloseShop();
}

void ShopMain::OnCloseShop() {
  ContentPack pack = previewPack.Copy();
  pack.ValidateForGame(previousPack);
  if (const ContentManager* catalogue = ContentManager::Instance()) catalogue->SetCurrentContentPack(pack);
  currentTab.reset();
}

bool ShopMain::SwitchToTab(ShopContentType type) {
  if (currentTab == type) return false;
  // Set before the rebuild, as RebuildGrid and UpdateTabButtons both read it. The grid in turn
  // comes before the selection, so the new buttons are the ones told about it.
  currentTab = type;
  RebuildGrid();
  UpdateTabButtons();
  // Taken from the preview, not from previousPack, so an item tried on earlier is selected again
  // when its tab is reopened. Null, when the preview has none of this kind, clears the selection
  // of the tab just left.
  const ContentItemBase* worn = nullptr;
  if (type == ShopContentType::Hat) worn = previewPack.hat;
  if (type == ShopContentType::Skin) worn = previewPack.skin;
  SelectContentItem(worn, false);
  return true;
}

void ShopMain::RebuildGrid() {
  if (engine::Transform* parent = contentsParent.Get()) {
    // Counts down because removing a child shifts the ones after it.
    for (int i = parent->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&parent->GetChild(i)->gameObject());
  }
  itemButtons.clear();
  const ContentManager* catalogue = ContentManager::Instance();
  const ContentGroup* group = catalogue && currentTab ? catalogue->GetContentGroup(*currentTab) : nullptr;
  engine::Transform* parent = contentsParent.Get();
  if (!group || !parent) return;
  if (!itemButton.is_object()) {
    engine::Log::Warning("ShopMain '" + gameObject().name() +
                         "': its layout block has no itemButton node; the grid stays empty");
    return;
  }
  for (const ContentItemBase* item : group->items) {
    if (!item) continue;  // a catalogue fault the build check reports
    engine::GameObject* built = engine::UiLayoutLoader::Build(itemButton, parent, "ShopMain item button");
    ShopItemButton* button = built ? built->GetComponent<ShopItemButton>() : nullptr;
    // The buttons all come from the same node, so the first one lacking the component ends the
    // loop instead of repeating the warning per item.
    if (!button) {
      engine::Log::Warning("ShopMain: the itemButton node has no shopItemButton block; the grid stays empty");
      if (built) engine::DestroyImmediate(built);
      return;
    }
    built->SetName(item->contentID);
    // The button gets a question rather than a state: it compares with currentSelectedItem
    // whenever asked, and answers false once the shop is gone. The raw item pointer requires
    // catalogue items to outlive the buttons.
    button->Setup(item,
                  [self = engine::Ref<ShopMain>(this), item] { return self && self->currentSelectedItem == item; });
    itemButtons.push_back(button);
  }
}

void ShopMain::UpdateTabButtons() {
  const ContentManager* catalogue = ContentManager::Instance();
  for (const auto& ref : tabButtons()) {
    ShopTabButton* tab = ref.Get();
    if (!tab) continue;
    tab->SetButtonImage(currentTab == tab->type);
    bool anyNew = false;
    if (const ContentGroup* group = catalogue ? catalogue->GetContentGroup(tab->type) : nullptr) {
      for (const ContentItemBase* item : group->items) anyNew = anyNew || (item && item->IsNew());
    }
    tab->SetNews(anyNew);
  }
}

void ShopMain::GoTo(const ContentItemBase* item) {
  const std::optional<ShopContentType> type = item ? item->ContentType() : std::nullopt;
  if (!type) return;
  // The tab goes first, because opening one selects the previewed item of its kind and would
  // replace a selection made before it.
  SwitchToTab(*type);
  SelectContentItem(item, true);
}

void ShopMain::SelectContentItem(const ContentItemBase* item, bool withFX) {
  // Repeating a selection does nothing, not even the effect. Code that needs a refresh for the
  // same item clears currentSelectedItem first, as OnEnable and the ad callback do.
  if (item == currentSelectedItem) return;
  currentSelectedItem = item;
  if (item && item->IsNew()) item->SetIsNew(false);
  for (const auto& ref : itemButtons) {
    if (ShopItemButton* b = ref.Get()) b->OnContentSelectionChanged();
  }
  previewPack.SetItem(item);
  UpdatePreview();
  RefreshBuyButton();
  if (withFX) DoCosmeticFX();
}

void ShopMain::RefreshBuyButton() {
  const ContentItemBase* item = currentSelectedItem;
  // A locked or owned item hides the button, as does no selection. The label is still set for a
  // hidden button, and keeps its old text when nothing is selected.
  const bool buyable = item && item->IsUnlocked() && !item->IsBought();
  if (engine::GameObject* b = buyButton.Get()) b->SetActive(buyable);
  if (QuorvinExtra::TextSetter* t = buyButtonText.Get(); t && item) t->Set(item->buyCost);
}

void ShopMain::UpdatePreview() {
  if (Cheerleader* cheer = ShopCheerleader()) cheer->SetContentPack(previewPack);
}

void ShopMain::DoCosmeticFX() {
  const PrefabResources* prefabs = PrefabResources::Instance();
  LevelRoot* root = GameController::ActiveRoot();
  Cheerleader* cheer = ShopCheerleader();
  if (!prefabs || prefabs->cosmeticFX.empty() || !root || !cheer) return;
  engine::GameObject* fx = engine::Instantiate(prefabs->cosmeticFX, root->fxParent.Get());
  if (!fx) return;
  // Placed once, from where her hip is now; without a hip her own transform serves. A hip at
  // height 1.0 puts the burst at 1.4.
  const engine::Transform* hip = cheer->hip() ? &cheer->hip()->transform() : &cheer->transform();
  fx->transform().SetPosition(hip->position() + engine::Vec3(0, kCosmeticFXLift, 0));
}

void ShopMain::OnItemButtonPressed(ShopItemButton& itemBtn) {
  const ContentItemBase* item = itemBtn.item();
  if (!item) return;
  if (item->IsUnlocked()) {
    SelectContentItem(item, true);
  } else if (itemBtn.canUnlockWithAds()) {
    UnlockContentItemWithAds(itemBtn);
  }
}

void ShopMain::UnlockContentItemWithAds(ShopItemButton& btn) {
  const ContentItemBase* item = btn.item();
  if (!item) return;
  rewarded_offer::Log("Reward ads pressed: unlock " + item->contentID);
  // The answer may come after the shop or its grid is gone, so the callbacks hold Refs and check
  // them before use.
  engine::Ref<ShopMain> self(this);
  engine::Ref<ShopItemButton> button(&btn);
  QuorvinExtra::AdsCore::ShowRewarded(
      QuorvinExtra::RewardedAdsType::UnlockItem,
      [self, button, item] {
        rewarded_offer::Log("Reward ads watched: unlock " + item->contentID);
        // Granted before either Ref is checked, so a watched ad counts even when the shop no
        // longer exists.
        item->SetIsUnlocked(true);
        if (ShopItemButton* b = button.Get()) b->RefreshVisual();
        if (ShopMain* s = self.Get()) {
          // Selected again so the buy button shows the price of the item now unlocked.
          if (s->currentSelectedItem == item) s->currentSelectedItem = nullptr;
          s->SelectContentItem(item, true);
        }
        ShopSound(&SoundController::PlayPositive);
      },
      [item] { rewarded_offer::Log("Reward ads skipped: unlock " + item->contentID); },
      [self, item] {
        rewarded_offer::Log("Reward ads not available: unlock " + item->contentID);
        if (ShopMain* s = self.Get()) no_ads_notice::Show(*s, s->noAdsNoti.Get(), s->noAdsTimer_);
      });
}

void ShopMain::OnBuyButtonPressed() {
  ShopSound(&SoundController::PlayBtnTap);
  const ContentItemBase* item = currentSelectedItem;
  if (!item) return;
  // The button shows only for an unlocked item not yet owned; a press that reaches here otherwise buys nothing.
  if (!item->IsUnlocked() || item->IsBought()) return;
  const int cost = item->buyCost;
  // A balance equal to the price is enough: with 500 coins an item at 500 is bought and leaves 0,
  // while 499 shows the notice and spends nothing.
  if (GamePrefs::Coin() < cost) {
    engine::Log::Info("Shop: " + item->contentID + " costs " + std::to_string(cost) + " coins, the balance is " +
                      std::to_string(GamePrefs::Coin()));
    no_ads_notice::Show(*this, outOfCoinNoti.Get(), outOfCoinTimer_);
    return;
  }
  GamePrefs::SpendCoin(cost);
  if (QuorvinExtra::CoinCorner* corner = coinCorner.Get()) corner->ShiftCoin(-cost);
  if (engine::ParticleSystem* fx = buyCoinFX.Get()) fx->Play();
  ShopSound(&SoundController::PlayBuy);
  item->SetIsBought(true);
  const std::optional<ShopContentType> type = item->ContentType();
  QuorvinExtra::AnalyticsCore::BuyContent(item->contentID, type ? std::string(engine::EnumToName(*type)) : "",
                                          item->Index());
  for (const auto& ref : itemButtons) {
    ShopItemButton* b = ref.Get();
    if (b && b->item() == item) b->RefreshVisual();
  }
  // The item is bought by now, so RefreshBuyButton would hide the button too. The preview stays,
  // and closing the shop finds the item owned.
  if (engine::GameObject* b = buyButton.Get()) b->SetActive(false);
}
