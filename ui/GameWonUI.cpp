#include "ui/GameWonUI.h"

#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "services/SoundController.h"
#include "ui/ScreenParts.h"

namespace {

constexpr float kTitlePopSeconds = 0.25f;

void PlayLevel(PlayType type) {
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  if (GameController* gc = GameController::Current()) gc->Play(type);
}

}  // namespace

GameWonUI::GameWonUI() {
  BindOperation("OnContinuePressed", [this] { OnContinuePressed(); });
  BindOperation("OnRestartPressed", [this] { OnRestartPressed(); });
}

void GameWonUI::Awake() {
  UIBase::Awake();
  FindParts();
}

void GameWonUI::FindParts() {
  screen_parts::Find(*this, "Panel/Title", title);
  screen_parts::Find(*this, "Panel/Coins", coinAddText);
}

// Interstitials between levels wait for the ad facade to offer them; until then the next level starts at once.
void GameWonUI::OnContinuePressed() { PlayLevel(PlayType::Next); }

void GameWonUI::OnRestartPressed() { PlayLevel(PlayType::Restart); }

int GameWonUI::WonCoins() {
  const LevelRoot* root = GameController::ActiveRoot();
  return root ? root->CalculateLevelCoinReward() : 0;
}

void GameWonUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(WonCoins());
  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
}

void GameWonUI::PopTitle(QuorvinExtra::TextSetter* title) {
  if (title) engine::Tweens::Scale(title->transform(), 1.0f, kTitlePopSeconds).SetEase(engine::Ease::OutBack);
}

void GameWonUI::OnShown() { PopTitle(title.Get()); }
