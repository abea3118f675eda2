#pragma once
// The win screen of a bonus level: the coins it paid, always the offer to multiply them by five, then on
// to the next level through a paced interstitial, once per showing.

#include "engine/core/Ref.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/WatchAdsGroup.h"
#include "ui/UIBase.h"

class GameWonBonusUI : public UIBase<GameWonBonusUI>, public QuorvinExtra::WatchAdsGroup::IReceiver {
 public:
  /// The title, popped in when the screen shows (layout part "Panel/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The coins the level paid; its template words the amount (layout part "Panel/Coins").
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;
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
};
