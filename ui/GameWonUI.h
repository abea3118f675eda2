#pragma once
// The win screen of a normal level: the coins the level paid, the offer to multiply them by five with a
// rewarded ad, and the way on to the next level (or the same one again) through a paced interstitial.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/PlayType.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/WatchAdsGroup.h"
#include "ui/UIBase.h"

class GameWonUI : public UIBase<GameWonUI>, public QuorvinExtra::WatchAdsGroup::IReceiver {
 public:
  /// The bonus-level progress (0..1) before the last win, where the screen's progress bar starts.
  static inline float PreOpenBonusProgress = 0;

  /// The title, popped in when the screen shows (layout part "Panel/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The coins the level paid; its template words the amount (layout part "Panel/Coins").
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;
  /// The continue and replay buttons (layout part "Panel/Normal").
  engine::Ref<engine::GameObject> normalGroup;
  /// The x5 offer (layout part "Panel/X5") and its offer group ("Panel/X5/Offer").
  engine::Ref<engine::GameObject> x2Group;
  engine::Ref<QuorvinExtra::WatchAdsGroup> watchAdsGroup;
  /// Shown for a while when no ad could be had (layout part "Panel/X5/Offer/NoAds").
  engine::Ref<engine::GameObject> noAdsNotice;
  /// A rewarded ad was asked for and has not failed.
  bool pressedAds = false;

  /// Binds "OnContinuePressed" and "OnRestartPressed" for the layout's buttons.
  GameWonUI();

  /// Pops a win screen's title in from nothing (both win screens do it as they show).
  static void PopTitle(QuorvinExtra::TextSetter* title);

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// The next button: the next level (after an interstitial, except on the first level).
  void OnContinuePressed();
  /// The replay button: the won level again (the same way).
  void OnRestartPressed();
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
  void ShowX2();
  void ShowNormal();
  void OnAdsPressed();
  void OnAdsWatched();
  void OnAdsSkipped();
  void OnNoAds();

  engine::RoutineHandle noAdsTimer_;
};
