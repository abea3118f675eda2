#include "ui/SkipPopup.h"

#include "services/SoundController.h"
#include "toolkit/SuperLog.h"

namespace {

void LogAds(const std::string& text) { QuorvinExtra::SuperLog::Log(text, nullptr, "ADS", engine::Color::Green()); }

}  // namespace

SkipPopup::SkipPopup() {
  BindOperation("OnAdsPressed", [this] { OnAdsPressed(); });
  BindOperation("OnNoThanksPressed", [this] { OnAdsSkipped(); });
}

void SkipPopup::OnShowing() {
  pressedAds = false;
  watchedAds = false;
}

void SkipPopup::OnAdsPressed() {
  if (pressedAds) return;
  pressedAds = true;
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  LogAds("Rewarded ads pressed: skip");
  // The ads facade has no rewarded ads yet, so every request is answered as unavailable.
  OnNoAds();
}

void SkipPopup::OnAdsSkipped() {
  LogAds("Reward ads skipped: skip");
  Close();
}

void SkipPopup::OnAdsWatched() {
  watchedAds = true;
  LogAds("Reward ads watched: skip");
  Close();
}

void SkipPopup::OnNoAds() {
  pressedAds = false;
  LogAds("Reward ads not available: skip");
}
