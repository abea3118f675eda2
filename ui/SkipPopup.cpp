/*
 * Turns one showing of the offer into a single result, watchedAds. Events from the offer and
 * direct button operations lead to the same handlers; a press pauses the countdown and asks for
 * the ad, and its answer either closes the popup or, when there is no ad, reopens the offer.
 */
#include "ui/SkipPopup.h"

#include "services/AdsCore.h"
#include "services/SoundController.h"
#include "toolkit/SuperLog.h"
#include "ui/NoAdsNotice.h"
#include "ui/RewardedOffer.h"
#include "ui/ScreenParts.h"

SkipPopup::SkipPopup() {
  BindOperation("OnAdsPressed", [this] { OnAdsPressed(); });
  BindOperation("OnNoThanksPressed", [this] { OnAdsSkipped(); });
}

void SkipPopup::OnShowing() {
  screen_parts::Find(*this, "Offer", watchAdsGroup);
  screen_parts::Find(*this, "Offer/NoAds", noAdsNotice);
  if (engine::GameObject* notice = noAdsNotice.Get()) notice->SetActive(false);
  // Reset per showing, so an earlier showing's result is not read as this one's.
  pressedAds = false;
  watchedAds = false;
}

void SkipPopup::OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup&, QuorvinExtra::WatchAdsGroup::Event evt) {
  if (evt == QuorvinExtra::WatchAdsGroup::Event::PressAds) {
    OnAdsPressed();
  } else {
    OnAdsSkipped();
  }
}

void SkipPopup::OnAdsPressed() {
  if (pressedAds) return;
  pressedAds = true;
  // Paused so the countdown cannot run out and close the popup while the ad is pending.
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->PauseTimer();
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  rewarded_offer::Log("Rewarded ads pressed: skip");
  rewarded_offer::Ask(*this, QuorvinExtra::RewardedAdsType::Skip, &SkipPopup::OnAdsWatched, &SkipPopup::OnAdsSkipped,
                      &SkipPopup::OnNoAds);
}

void SkipPopup::OnAdsSkipped() {
  rewarded_offer::Log("Reward ads skipped: skip");
  Close();
}

void SkipPopup::OnAdsWatched() {
  // Set before Close, so the result is in place for whoever reacts to the closing.
  watchedAds = true;
  rewarded_offer::Log("Reward ads watched: skip");
  Close();
}

void SkipPopup::OnNoAds() {
  // Without this the guard in OnAdsPressed would swallow the next press.
  pressedAds = false;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads not available: skip");
  no_ads_notice::Show(*this, noAdsNotice.Get(), noAdsTimer_);
}
