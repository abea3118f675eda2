#pragma once
// The win screen of a normal level: an animated summary (medals by kind, the coins counted up, the daily
// coin's increase, the shop items the win unlocked, the bonus chest filling), then the offer to multiply
// the coins by five with a rewarded ad, or the way on to the next level (or the same one again) through a
// paced interstitial.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/PlayType.h"
#include "scoring/MedalType.h"
#include "toolkit/anim/Pulser.h"
#include "toolkit/anim/Tilter.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "toolkit/ui/WatchAdsGroup.h"
#include "ui/QuickNoti.h"
#include "ui/UIBase.h"

/// One shop item the win unlocked, as the win screen shows it; tapping it takes the player to it in the
/// shop. Built from the "unlockItem" node of the screen's block (children "Bg", "Icon").
class WinUnlockContentItem : public engine::Component, public engine::UiOperationTarget {
 public:
  /// What the shop knows the item by, and its picture (none keeps the layout's).
  struct Item {
    std::string contentId;
    std::shared_ptr<engine::Sprite> displayIcon;
  };

  engine::Ref<engine::Transform> root;  ///< what pops in (its own transform)
  engine::Ref<engine::Image> bgImg;     ///< "Bg"
  engine::Ref<engine::Image> itemImg;   ///< "Icon"
  Item item;

  /// Binds "OnUnlockedItemPressed" for its button.
  WinUnlockContentItem();
  void Setup(Item i);
  void RefreshVisual();
  void OnPressed();
};

class GameWonUI : public UIBase<GameWonUI>, public QuorvinExtra::WatchAdsGroup::IReceiver {
 public:
  /// The bonus-level progress (0..1) before the last win, where the screen's progress bar starts.
  static inline float PreOpenBonusProgress = 0;

  /// Seconds and easing of the show animation's steps.
  static constexpr float kTitleSeconds = 0.25f;
  static constexpr float kBreathSeconds = 0.15f;
  static constexpr float kCoinCountSeconds = 0.5f;
  static constexpr float kBonusFillSeconds = 1;
  /// How faded a medal kind the level did not earn shows.
  static constexpr float kUnearnedAlpha = 0.45f;
  /// The chest's tint while the bonus level is not yet due.
  static constexpr engine::Color kChestLocked{0.5f, 0.5f, 0.5f, 1};

  /// The items this win unlocked, in order, and where a tap on one sends the player; the shop fills them
  /// in. Unset, the screen shows no unlocks.
  static inline std::function<std::vector<WinUnlockContentItem::Item>()> justUnlockedContents;
  static inline std::function<void(const std::string& contentId)> lookForContent;

  engine::Ref<QuorvinExtra::TextSetter> title;  ///< "Panel/Title"
  engine::Ref<engine::Transform> summaryGroup;  ///< "Panel/Summary"
  /// One counter per medal kind ("Panel/Summary/Medals/<kind>/Count").
  std::vector<std::pair<MedalType, engine::Ref<QuorvinExtra::TextSetter>>> counters;
  engine::Ref<engine::Transform> coinAddGroup;  ///< "Panel/Summary/Coins"
  /// The coins the level paid; its template words the amount ("Panel/Summary/Coins/Value").
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;
  engine::Ref<QuorvinExtra::TextSetter_TMP> dailyCoinAddText;  ///< "Panel/Summary/Daily"
  engine::Ref<engine::Transform> unlockTitle;          ///< "Panel/Lower/Unlock": the whole section, shown with items
  engine::Ref<engine::Transform> unlockContentParent;  ///< "Panel/Lower/Unlock/Items"
  /// The node each unlocked item is built from (the "unlockItem" field of the screen's block).
  nlohmann::json unlockItemTemplate;
  /// The last place of a row too short for every unlocked item: "+N" on its "Label" for the ones not shown,
  /// leading to the first of them (the "unlockMore" field; without it the item's own node is used).
  nlohmann::json unlockMoreTemplate;
  engine::Ref<QuickNoti> unlockShopNoti;                 ///< "Panel/Lower/Unlock/Noti"
  engine::Ref<engine::Transform> bonusGroup;             ///< "Panel/Lower/Bonus"
  engine::Ref<engine::Image> bonusValue;                 ///< "Panel/Lower/Bonus/Bar/Fill"
  engine::Ref<QuorvinExtra::TextSetter> bonusValueText;  ///< "Panel/Lower/Bonus/Value": the percent
  engine::Ref<engine::Image> bonusChestIcon;             ///< "Panel/Lower/Bonus/Chest"
  engine::Ref<QuorvinExtra::Tilter> bonusChestTilter;    ///< on the chest
  engine::Ref<engine::GameObject> bonusChestTag;         ///< "Panel/Lower/Bonus/Chest/Tag"
  /// The continue and replay buttons (layout part "Panel/Normal"), the continue button's pulse.
  engine::Ref<engine::GameObject> normalGroup;
  engine::Ref<QuorvinExtra::Pulser> continueBtn;  ///< on "Panel/Normal/Next"
  engine::Ref<engine::GameObject> replayBtn;      ///< "Panel/Normal/Replay"
  /// The x5 offer (layout part "Panel/X5") and its offer group ("Panel/X5/Offer").
  engine::Ref<engine::GameObject> x2Group;
  engine::Ref<QuorvinExtra::WatchAdsGroup> watchAdsGroup;
  /// Shown for a while when no ad could be had (layout part "Panel/X5/Offer/NoAds").
  engine::Ref<engine::GameObject> noAdsNotice;
  /// The unlocked items shown in this showing (the "+N" place last, when there is one).
  std::vector<engine::Ref<WinUnlockContentItem>> unlockItems;
  /// How many unlocked items the "+N" place stands for (0: every item has a place of its own).
  int unlockMoreCount = 0;
  /// A rewarded ad was asked for and has not failed.
  bool pressedAds = false;
  /// The buttons are up: tapping an unlocked item leaves the screen at once.
  bool canInstantGoToShop = false;

  /// Layout fields: unlockItem, unlockMore.
  static void Describe(engine::FieldList<GameWonUI>& f) {
    f.Add("unlockItem", &GameWonUI::unlockItemTemplate).Add("unlockMore", &GameWonUI::unlockMoreTemplate);
  }

  /// How many places of `itemWidth` fit side by side, `spacing` apart, in a row `rowWidth` wide (at least 1).
  static int PlacesInRow(float rowWidth, float itemWidth, float spacing);

  /// Binds "OnContinuePressed" and "OnRestartPressed" for the layout's buttons.
  GameWonUI();

  /// The daily-coin text shown, at scale 0, then popped in (both win screens do it after the count-up).
  static void AppendDailyCoin(engine::Sequence& seq, QuorvinExtra::TextSetter_TMP* daily, int amount);

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// The next button: the next level (after an interstitial, except on the first level).
  void OnContinuePressed();
  /// The replay button: the won level again (the same way).
  void OnRestartPressed();
  /// An unlocked item was tapped: the shop opens at it when the next level starts, at once when the buttons
  /// are already up.
  void OnUnlockedItemPressed(WinUnlockContentItem& item);
  /// Shows the bonus progress `f` (0..1): the bar, the percent, and the chest lit and rocking when full.
  void SetBonusDisplay(float f);
  /// The x5 offer's events: watch pressed asks for the ad, anything else declines.
  void OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup& group, QuorvinExtra::WatchAdsGroup::Event evt) override;

  /// The coins the live level paid for its win; 0 without a level.
  static int WonCoins();
  /// Leaves a win screen: at once from the first level, else after a paced interstitial, whatever it did.
  static void LeaveThroughInterstitial(PlayType type);

 protected:
  void OnShowing() override;
  void OnShown() override;

 private:
  void FindParts();
  void RunShowAnimation();
  void BuildUnlockItems();
  int UnlockRowPlaces() const;
  void ShowX2();
  void ShowNormal();
  void OnAdsPressed();
  void OnAdsWatched();
  void OnAdsSkipped();
  void OnNoAds();

  engine::RoutineHandle noAdsTimer_;
  bool partsFound_ = false;
};
