#pragma once
// Offered 1.75 s after a crash outside the first level: watch a rewarded ad to skip the cheerleader, or
// decline and retry. The caller waits until it closes and reads watchedAds.

#include "toolkit/ui/PopupBase.h"

class SkipPopup : public QuorvinExtra::PopupBase {
 public:
  /// An ad was asked for in this showing and has not answered yet.
  bool pressedAds = false;
  /// The skip ad was watched to the end in this showing.
  bool watchedAds = false;

  /// Binds "OnAdsPressed" and "OnNoThanksPressed" for the layout's buttons.
  SkipPopup();

  /// The watch-ad button: asks for the rewarded skip ad (ignored while one is pending).
  void OnAdsPressed();
  /// The decline button (and the offer's countdown running out): closes without the skip.
  void OnAdsSkipped();
  /// The ad was watched to the end: closes with watchedAds.
  void OnAdsWatched();
  /// No ad could be shown: the offer stays open and may be pressed again.
  void OnNoAds();

 protected:
  void OnShowing() override;
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override {}
};
