#include "ui/GameWonUI.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "services/AdsCore.h"
#include "services/PublishingConfig.h"
#include "services/SoundController.h"
#include "toolkit/SuperLog.h"
#include "ui/NoAdsNotice.h"
#include "ui/RewardedOffer.h"
#include "ui/ScreenParts.h"
#include "ui/WinUnlockContentItem.h"

namespace {

constexpr float kTitlePopSeconds = 0.25f;
constexpr float kButtonPopSeconds = 0.4f;

void PlayButtonTap() {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
}

}  // namespace

GameWonUI::GameWonUI() {
  BindOperation("OnContinuePressed", [this] { OnContinuePressed(); });
  BindOperation("OnRestartPressed", [this] { OnRestartPressed(); });
  // A tapped unlocked item leaves at once once the buttons are up; otherwise the next level opens the shop.
  BindOperation("OnUnlockedItemPressed", [this] {
    if (engine::GameObject* normal = normalGroup.Get(); normal && normal->activeSelf()) OnContinuePressed();
  });
}

void GameWonUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void GameWonUI::FindParts() {
  screen_parts::Find(*this, "Panel/Title", title);
  screen_parts::Find(*this, "Panel/Coins", coinAddText);
  screen_parts::Find(*this, "Panel/Normal", normalGroup);
  screen_parts::Find(*this, "Panel/X5", x2Group);
  screen_parts::Find(*this, "Panel/X5/Offer", watchAdsGroup);
  screen_parts::Find(*this, "Panel/X5/Offer/NoAds", noAdsNotice);
}

void GameWonUI::LeaveThroughInterstitial(PlayType type) {
  const LevelRoot* root = GameController::ActiveRoot();
  auto play = [type] {
    if (GameController* gc = GameController::Current()) gc->Play(type);
  };
  // The first level leads straight on: a new player meets no ad before the second level.
  if (!root || root->levelIndex <= 0) {
    play();
    return;
  }
  QuorvinExtra::AdsCore::ShowInterstitial([play](bool) { play(); });
}

void GameWonUI::OnContinuePressed() {
  PlayButtonTap();
  LeaveThroughInterstitial(PlayType::Next);
}

void GameWonUI::OnRestartPressed() {
  PlayButtonTap();
  LeaveThroughInterstitial(PlayType::Restart);
}

int GameWonUI::WonCoins() {
  const LevelRoot* root = GameController::ActiveRoot();
  return root ? root->CalculateLevelCoinReward() : 0;
}

void GameWonUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  pressedAds = false;
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(WonCoins());
  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(false);
  if (engine::GameObject* g = normalGroup.Get()) g->SetActive(false);
  if (engine::Transform* unlocks = transform().Find("Panel/Unlocks")) {
    const GameController* gc = GameController::Current();
    auto* list = unlocks->gameObject().GetComponent<WinUnlockContentList>();
    const int shown = gc && list ? list->Fill(gc->justUnlockedContents()) : 0;
    unlocks->gameObject().SetActive(shown > 0);
  }
}

void GameWonUI::PopTitle(QuorvinExtra::TextSetter* title) {
  if (title) engine::Tweens::Scale(title->transform(), 1.0f, kTitlePopSeconds).SetEase(engine::Ease::OutBack);
}

void GameWonUI::OnShown() {
  PopTitle(title.Get());
  const QuorvinExtra::PublishingConfig* config = QuorvinExtra::PublishingConfig::Instance();
  const bool adsEnabled = !config || config->adsEnabled;
  // No offer once the bonus level is due: its chest already takes the player's eye.
  if (WonCoins() >= 1 && adsEnabled && GamePrefs::BonusLevelProgress() < 1) {
    ShowX2();
  } else {
    ShowNormal();
  }
}

void GameWonUI::ShowX2() {
  if (engine::GameObject* g = normalGroup.Get()) g->SetActive(false);
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(true);
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) {
    offer->AnimateShow(nullptr);
  } else {
    ShowNormal();  // a layout without the offer still lets the player go on
  }
}

void GameWonUI::ShowNormal() {
  if (engine::GameObject* g = x2Group.Get()) g->SetActive(false);
  engine::GameObject* normal = normalGroup.Get();
  if (!normal) return;
  normal->SetActive(true);
  engine::Tweens::Kill(engine::TweenId(this, "normal"));
  engine::Sequence seq = engine::Tweens::NewSequence();
  seq.SetId(engine::TweenId(this, "normal"));
  for (const char* path : {"Next", "Replay"}) {
    if (engine::Transform* button = normal->transform().Find(path)) {
      button->SetLocalScale(engine::Vec3(0));
      seq.Join(engine::Tweens::Scale(*button, 1.0f, kButtonPopSeconds).SetEase(engine::Ease::OutBack));
    }
  }
}

void GameWonUI::OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup&, QuorvinExtra::WatchAdsGroup::Event evt) {
  if (evt == QuorvinExtra::WatchAdsGroup::Event::PressAds) {
    OnAdsPressed();
  } else {
    OnAdsSkipped();
  }
}

void GameWonUI::OnAdsPressed() {
  if (pressedAds) return;
  pressedAds = true;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->PauseTimer();
  PlayButtonTap();
  rewarded_offer::Log("Reward ads pressed: x5");
  rewarded_offer::Ask(*this, QuorvinExtra::RewardedAdsType::MultiplyCoin, &GameWonUI::OnAdsWatched,
                      &GameWonUI::OnAdsSkipped, &GameWonUI::OnNoAds);
}

void GameWonUI::OnAdsWatched() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->AnimateHide(nullptr);
  rewarded_offer::Log("Reward ads watched: x5");
  if (GameController* gc = GameController::Current()) gc->OnX5CoinAdsWatched();
  // The buttons come in while the count runs.
  rewarded_offer::CountUpX5(coinAddText.Get(), WonCoins());
  ShowNormal();
}

void GameWonUI::OnAdsSkipped() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads skipped: x5");
  ShowNormal();
}

void GameWonUI::OnNoAds() {
  pressedAds = false;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads not available: x5");
  no_ads_notice::Show(*this, noAdsNotice.Get(), noAdsTimer_);
}
