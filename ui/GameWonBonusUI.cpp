#include "ui/GameWonBonusUI.h"

#include "game/GameController.h"
#include "services/SoundController.h"
#include "ui/GameWonUI.h"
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
}

void GameWonBonusUI::OnContinuePressed() {
  // A second tap while the next level is being set up would skip one.
  if (nexted) return;
  nexted = true;
  if (SoundController* sound = SoundController::Current()) sound->PlayBtnTap();
  if (GameController* gc = GameController::Current()) gc->Play(PlayType::Next);
}

void GameWonBonusUI::OnShowing() {
  // Shown before the object first wakes, so the parts are looked up here too.
  FindParts();
  nexted = false;
  if (QuorvinExtra::TextSetter* coins = coinAddText.Get()) coins->Set(GameWonUI::WonCoins());
  if (QuorvinExtra::TextSetter* t = title.Get()) t->transform().SetLocalScale(engine::Vec3(0));
}

void GameWonBonusUI::OnShown() { GameWonUI::PopTitle(title.Get()); }
