#include "ui/GameWonBonusUI.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "services/AdsCore.h"
#include "services/SoundController.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/SuperLog.h"
#include "ui/GameWonUI.h"
#include "ui/NoAdsNotice.h"
#include "ui/RewardedOffer.h"
#include "ui/ScreenParts.h"

GameWonBonusUI::GameWonBonusUI() {
  BindOperation("OnContinuePressed", [this] { OnContinuePressed(); });
}

void GameWonBonusUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void GameWonBonusUI::FindParts() {
  screen_parts::Find(*this, "Panel/Title", title);
  screen_parts::Find(*this, "Panel/Coins", coinAddText);
  screen_parts::Find(*this, "Panel/X5/Offer", watchAdsGroup);
  screen_parts::Find(*this, "Panel/X5/Offer/NoAds", noAdsNotice);
}

void GameWonBonusUI::OnContinuePressed() {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  NextLevel();
}

void GameWonBonusUI::NextLevel() {
  // A second tap while the next level is being set up would skip one.
  if (nexted) return;
  nexted = true;
  QuorvinExtra::AdsCore::ShowInterstitial([](bool) {
    if (GameController* gc = GameController::Current()) gc->Play(PlayType::Next);
  });
}

void GameWonBonusUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  nexted = false;
  pressedAds = false;
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(GameWonUI::WonCoins());
  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->gameObject().SetActive(false);
}

void GameWonBonusUI::OnShown() {
  GameWonUI::PopTitle(title.Get());
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->AnimateShow(nullptr);
}

void GameWonBonusUI::OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup&, QuorvinExtra::WatchAdsGroup::Event evt) {
  if (evt == QuorvinExtra::WatchAdsGroup::Event::PressAds) {
    OnAdsPressed();
  } else {
    OnAdsSkipped();
  }
}

void GameWonBonusUI::OnAdsSkipped() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads skipped: x5");
  NextLevel();
}

void GameWonBonusUI::OnAdsPressed() {
  if (pressedAds) return;
  pressedAds = true;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->PauseTimer();
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  rewarded_offer::Log("Reward ads pressed: x5");
  rewarded_offer::Ask(*this, QuorvinExtra::RewardedAdsType::MultiplyCoin, &GameWonBonusUI::OnAdsWatched,
                      &GameWonBonusUI::OnAdsSkipped, &GameWonBonusUI::OnNoAds);
}

void GameWonBonusUI::OnAdsWatched() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->AnimateHide(nullptr);
  rewarded_offer::Log("Reward ads watched: x5");
  if (GameController* gc = GameController::Current()) gc->OnX5CoinAdsWatched();
  engine::Ref<GameWonBonusUI> self = this;
  // A short breath after the count before the next level.
  rewarded_offer::CountUpX5(coinAddText.Get(), GameWonUI::WonCoins(), [self] {
    if (self)
      QuorvinExtra::ObjectExtensions::KLOVWait(*self, kAfterCountSeconds, false, [self] {
        if (self) self->NextLevel();
      });
  });
}

void GameWonBonusUI::OnNoAds() {
  pressedAds = false;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads not available: x5");
  no_ads_notice::Show(*this, noAdsNotice.Get(), noAdsTimer_);
}
