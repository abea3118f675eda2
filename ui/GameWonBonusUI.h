#pragma once
// The win screen of a bonus level: the medal earned, the coins counted up with the daily coin's increase,
// always the offer to multiply them by five, then on to the next level through a paced interstitial, once
// per showing.

#include "engine/core/Ref.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "toolkit/ui/WatchAdsGroup.h"
#include "ui/UIBase.h"

class GameWonBonusUI : public UIBase<GameWonBonusUI>, public QuorvinExtra::WatchAdsGroup::IReceiver {
 public:
  /// The title, popped in when the screen shows (layout part "Panel/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The medal and its three looks (layout parts "Panel/Medal", "Panel/Medal/Gold", ".../Silver", ".../Bronze").
  engine::Ref<engine::Transform> medalGroup;
  engine::Ref<engine::GameObject> medalGold;
  engine::Ref<engine::GameObject> medalSilver;
  engine::Ref<engine::GameObject> medalBronze;
  /// The coins the level paid ("Panel/Coins", its amount "Panel/Coins/Value") and the daily coin's
  /// increase ("Panel/Daily").
  engine::Ref<engine::Transform> coinAddGroup;
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;
  engine::Ref<QuorvinExtra::TextSetter_TMP> dailyCoinAddText;
  /// The x5 offer (layout part "Panel/X5/Offer").
  engine::Ref<QuorvinExtra::WatchAdsGroup> watchAdsGroup;
  /// Shown for a while when no ad could be had (layout part "Panel/X5/Offer/NoAds").
  engine::Ref<engine::GameObject> noAdsNotice;
  /// A rewarded ad was asked for and has not failed.
  bool pressedAds = false;
  /// The next level has been asked for in this showing.
  bool nexted = false;

  /// Seconds of game time between the end of the x5 count-up and the next level.
  static constexpr float kAfterCountSeconds = 0.25f;

  /// Binds "OnContinuePressed" for the layout's button.
  GameWonBonusUI();

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// The next button: the next level, only once per showing.
  void OnContinuePressed();
  /// The x5 offer's events: watch pressed asks for the ad, anything else goes on to the next level.
  void OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup& group, QuorvinExtra::WatchAdsGroup::Event evt) override;

 protected:
  void OnShowing() override;
  void OnShown() override;

 private:
  void FindParts();
  void NextLevel();
  void OnAdsPressed();
  void OnAdsWatched();
  void OnAdsSkipped();
  void OnNoAds();

  engine::RoutineHandle noAdsTimer_;
  bool partsFound_ = false;
};
