/*
 * Runs the win screen of a bonus level. Each showing resets the parts, picks the medal from the
 * active level's stack and builds one tween sequence that pops in title and medal, counts up the
 * coins and ends by bringing in the x5 offer. Three routes lead to the next level: the continue
 * button, declining the offer, and the end of the count-up after a watched ad. They meet in
 * NextLevel, where a flag lets just the first through until the next showing clears it. When no ad
 * can be had, the screen stays up and the offer can be pressed again.
 */
#include "ui/GameWonBonusUI.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "scoring/CoinConfig.h"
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
  // Both Awake and OnShowing call this, in either order and again on later showings; the flag
  // makes the lookup run once.
  if (partsFound_) return;
  partsFound_ = true;
  screen_parts::Find(*this, "Panel/Title", title);
  screen_parts::Find(*this, "Panel/Medal", medalGroup);
  screen_parts::Find(*this, "Panel/Medal/Gold", medalGold);
  screen_parts::Find(*this, "Panel/Medal/Silver", medalSilver);
  screen_parts::Find(*this, "Panel/Medal/Bronze", medalBronze);
  screen_parts::Find(*this, "Panel/Coins", coinAddGroup);
  screen_parts::Find(*this, "Panel/Coins/Value", coinAddText);
  screen_parts::Find(*this, "Panel/Daily", dailyCoinAddText);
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
  // Set before the interstitial is requested, because the button, the offer and the count-up's end
  // can each still call in while the ad is up.
  nexted = true;
  // The ad's result is ignored, so the level starts either way. The callback captures nothing of
  // this screen and looks the controller up only when it runs.
  QuorvinExtra::AdsCore::ShowInterstitial([](bool) {
    if (GameController* gc = GameController::Current()) gc->Play(PlayType::Next);
  });
}

void GameWonBonusUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
}

void GameWonBonusUI::OnShown() {
  pressedAds = false;
  nexted = false;
  const LevelRoot* root = GameController::ActiveRoot();
  const std::vector<MedalType> stacked = root ? root->stack().GetStackedMedals() : std::vector<MedalType>{};
  // Only the first stacked medal counts. With no level or an empty stack the medal is None, and
  // all three looks are switched off below.
  const MedalType medal = stacked.empty() ? MedalType::None : stacked.front();
  if (engine::GameObject* m = medalGold.Get()) m->SetActive(medal == MedalType::Gold);
  if (engine::GameObject* m = medalSilver.Get()) m->SetActive(medal == MedalType::Silver);
  if (engine::GameObject* m = medalBronze.Get()) m->SetActive(medal == MedalType::Bronze);

  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
  if (engine::Transform* m = medalGroup.Get()) m->SetLocalScale(engine::Vec3(0));
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(0);
  if (QuorvinExtra::TextSetter_TMP* daily = dailyCoinAddText.Get()) {
    daily->Set(0);
    daily->gameObject().SetActive(false);
  }
  if (engine::Transform* g = coinAddGroup.Get()) g->gameObject().SetActive(false);
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->gameObject().SetActive(false);
  const int reward = GameWonUI::WonCoins();
  const CoinConfig* config = CoinConfig::Instance();
  // Without a level or a coin config there is no daily increase, and AppendDailyCoin adds nothing
  // for 0.
  const int daily = root && config ? config->CalculateDailyCoinAdd(reward, root->levelIndex, root->levelType) : 0;

  const engine::TweenId id(this, "anim");
  // A sequence left from an earlier showing carries the same id and would go on driving the same
  // scales and texts, so it is killed before the new one is created.
  engine::Tweens::Kill(id);
  engine::Sequence seq = engine::Tweens::NewSequence().SetId(id).SetTarget(&gameObject());
  if (QuorvinExtra::TextSetter* t = title.Get())
    seq.Append(engine::Tweens::Scale(t->transform(), 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
  seq.AppendInterval(0.15f);
  if (engine::Transform* m = medalGroup.Get())
    seq.Append(engine::Tweens::Scale(*m, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
  // A level that paid nothing keeps the coin group hidden and skips sound, count and daily coin;
  // the offer at the end still comes.
  if (reward > 0) {
    // The steps run later than this method, so they hold Refs and test them instead of keeping raw
    // pointers.
    seq.AppendCallback([g = engine::Ref<engine::Transform>(coinAddGroup.Get())] {
      if (g) g->gameObject().SetActive(true);
      if (SoundController* sound = SoundController::Current()) sound->PlayCoinRun();
    });
    if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) {
      seq.Append(engine::Tweens::Float(0, static_cast<float>(reward), 0.5f,
                                       [c = engine::Ref<QuorvinExtra::TextSetter>(coins)](float v) {
                                         // Floored, so a number shows only once it is reached: for
                                         // a reward of 120, halfway through the 0.5 seconds the
                                         // text reads 60.
                                         if (c) c->Set(static_cast<int>(std::floor(v)));
                                       })
                     .SetEase(engine::Ease::Linear));
    }
    // Joined, not appended: the group punches for the first 0.35 seconds of the count instead of
    // after it.
    if (engine::Transform* g = coinAddGroup.Get())
      seq.Join(engine::Tweens::PunchScale(*g, engine::Vec3(0.35f), 0.35f, 3, 1));
    GameWonUI::AppendDailyCoin(seq, dailyCoinAddText.Get(), daily);
  }
  seq.AppendInterval(0.2f);
  seq.AppendCallback([o = engine::Ref<QuorvinExtra::WatchAdsGroup>(watchAdsGroup.Get())] {
    if (o) o->AnimateShow(nullptr);
  });
}

void GameWonBonusUI::OnWatchAdsGroupEvent(QuorvinExtra::WatchAdsGroup&, QuorvinExtra::WatchAdsGroup::Event evt) {
  if (evt == QuorvinExtra::WatchAdsGroup::Event::PressAds) {
    OnAdsPressed();
  } else {
    OnAdsSkipped();
  }
}

// Reached when the offer is declined and also when the ad request reports a skip. In the second
// case OnAdsPressed has paused the offer's timer.
void GameWonBonusUI::OnAdsSkipped() {
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads skipped: x5");
  NextLevel();
}

void GameWonBonusUI::OnAdsPressed() {
  // One request at a time: the flag stays set after a watched or skipped ad, and only OnNoAds or
  // the next showing clears it.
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
  // The count and the wait after it both outlast this call, so each step checks through the Ref
  // that the screen still exists.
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
  // Cleared so that the player can press the offer again; unlike a skip, this does not leave the
  // screen.
  pressedAds = false;
  if (QuorvinExtra::WatchAdsGroup* offer = watchAdsGroup.Get()) offer->ResumeTimer();
  rewarded_offer::Log("Reward ads not available: x5");
  no_ads_notice::Show(*this, noAdsNotice.Get(), noAdsTimer_);
}
