#pragma once
// Offered 1.75 s after a crash outside the first level: watch a rewarded ad to skip the cheerleader, or
// decline (or let the offer's countdown run out) and retry. The caller waits until it closes and reads
// watchedAds.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "toolkit/ui/PopupBase.h"
#include "toolkit/ui/WatchAdsGroup.h"

class SkipPopup : public QuorvinExtra::PopupBase, public QuorvinExtra::WatchAdsGroup::IReceiver {
 public:
  /// The offer: watch button, delayed decline, countdown (found at "Offer" when the layout does not set it).
  engine::Ref<QuorvinExtra::WatchAdsGroup> watchAdsGroup;
  /// Shown for a while when no ad could be had (found at "Offer/NoAds").
  engine::Ref<engine::GameObject> noAdsNotice;
  /// An ad was asked for in this showing and has not answered yet.
  bool pressedAds = false;
  /// The skip ad was watched to the end in this showing.
  bool watchedAds = false;

  /// Binds "OnAdsPressed" and "OnNoThanksPressed" for layouts that wire the buttons to the popup itself.
  SkipPopup();

  /// The offer's events: watch pressed asks for the ad; decline and countdown over close without it.
  void OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup& group, QuorvinExtra::WatchAdsGroup::Event evt) override;

  /// The watch-ad button: asks for the rewarded skip ad (ignored while one is pending).
  void OnAdsPressed();
  /// The decline button, the offer's countdown running out, or the ad closed early: closes without the skip.
  void OnAdsSkipped();
  /// The ad was watched to the end: closes with watchedAds.
  void OnAdsWatched();
  /// No ad could be shown: the offer stays open, its countdown goes on, and it may be pressed again.
  void OnNoAds();

 protected:
  void OnShowing() override;
  engine::RoutineHandle noAdsTimer_;
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override {}
};
