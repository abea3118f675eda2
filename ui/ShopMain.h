#pragma once
// The inside of the shop: one tab per kind (outfits, hats) with a grid of item buttons, the buy button,
// the coin corner and two notices. Tapping an unlocked item previews it on the cheerleader at once; an
// item within reach may be unlocked by a rewarded ad; an unlocked item not yet owned is bought with
// coins. When the shop closes, what is previewed becomes the selection only where it is owned.

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiOperationTarget.h"
#include "game/ContentItem.h"
#include "game/ContentPack.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/CoinCorner.h"

class ShopItemButton;
class ShopTabButton;

class ShopMain : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The grid the item buttons go in (part "Panel/Grid" when unset).
  engine::Ref<engine::Transform> contentsParent;
  /// The layout node every item button is built from (a node with a "shopItemButton" block).
  nlohmann::json itemButton;
  /// Parts found by name when unset: "RightCorner/CoinCorner", "Panel/Buy", "Panel/Buy/Label", "OutOfCoin", "NoAds".
  engine::Ref<QuorvinExtra::CoinCorner> coinCorner;
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<QuorvinExtra::TextSetter> buyButtonText;
  engine::Ref<engine::ParticleSystem> buyCoinFX;
  engine::Ref<engine::GameObject> outOfCoinNoti;
  engine::Ref<engine::GameObject> noAdsNoti;

  /// The open tab; none while the shop is closed.
  std::optional<ShopContentType> currentTab;
  /// The buttons of the open tab, in catalogue order.
  std::vector<engine::Ref<ShopItemButton>> itemButtons;
  /// What she wore when the shop opened, and what is previewed now.
  ContentPack previousPack;
  ContentPack previewPack;
  /// The item last selected.
  const ContentItemBase* currentSelectedItem = nullptr;

  /// Binds "OnBuyButtonPressed".
  ShopMain();
  void Awake() override;
  /// Opening: the stored balance, the worn pack, the outfit tab.
  void OnEnable() override;
  /// Closing commits the owned part of the preview.
  void OnDisable() override;

  /// Opens the tab of `type`; false when it was open already.
  bool SwitchToTab(ShopContentType type);
  /// Opens the tab of the item's kind and selects it with the effect.
  void GoTo(const ContentItemBase* item);
  void SelectContentItem(const ContentItemBase* item, bool withFX);
  void OnItemButtonPressed(ShopItemButton& itemBtn);
  void UnlockContentItemWithAds(ShopItemButton& btn);
  void OnBuyButtonPressed();
  void OnCloseShop();
  /// The current cheerleader wears the preview.
  void UpdatePreview();
  /// The dress-up effect at her hip.
  void DoCosmeticFX();
  /// Every tab button below the shop, found on first use.
  const std::vector<engine::Ref<ShopTabButton>>& tabButtons();

  /// Layout fields: itemButton.
  static void Describe(engine::FieldList<ShopMain>& f);

 private:
  void FindParts();
  void RebuildGrid();
  void UpdateTabButtons();
  void RefreshBuyButton();

  std::vector<engine::Ref<ShopTabButton>> buttons_;
  bool buttonsFound_ = false;
  engine::RoutineHandle outOfCoinTimer_;
  engine::RoutineHandle noAdsTimer_;
};
