/*
 * Drives the first-level overlay from the game's flow events and answers the flow's tap and hold
 * questions through callbacks. A level start clears isOn, a cheerleader's begin sets it in the
 * Normal level with index 0, and the close clears it again after reporting completion. Between
 * those, each begin shows the overlay and each stack hides it, while isOn stays set for the whole
 * level.
 */
#include "ui/TutorialController.h"

#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/LevelEvents.h"
#include "services/AnalyticsCore.h"
#include "services/GameSettings.h"
#include "services/NotificationsCore.h"
#include "ui/TutorialUI.h"

namespace {

// The overlay is switched by the tutorial alone; the screen controller never shows or hides it.
void ShowOverlay(bool show) {
  TutorialUI* overlay = TutorialUI::Current();
  if (!overlay) return;
  if (show) {
    overlay->Show();
  } else if (overlay->IsShown()) {
    overlay->Hide();
  }
}

}  // namespace

void TutorialController::Awake() {
  SingletonMono::Awake();
  using engine::Subscribe;
  subs_.push_back(Subscribe(
      &GameEvents::gameStarted, [this] { OnGameStart(); }, GameEvents::kTutorial));
  subs_.push_back(Subscribe(
      &GameEvents::cheerBegan, [this](Cheerleader&) { OnCheerBegin(); }, GameEvents::kTutorial));
  subs_.push_back(Subscribe(
      &GameEvents::cheerStacked, [this](Cheerleader&) { OnCheerStacked(); }, GameEvents::kTutorial));
  subs_.push_back(Subscribe(
      &GameEvents::gameClosed, [this] { OnGameClose(); }, GameEvents::kTutorial));
  GameEvents& flow = GameEvents::Of();
  flow.tutorialTap = [this] { return OnTap(); };
  // An empty optional leaves the player's own hold in force; a value would replace it. IsHolding
  // decides which of the two the flow gets.
  flow.tutorialHold = [this](bool holding) -> std::optional<bool> {
    bool final = holding;
    if (IsHolding(holding, final)) return final;
    return std::nullopt;
  };
  LevelEvents::Of().curlHoldOverride = [this]() -> std::optional<bool> {
    return isOn ? GetOverrideRigCurlHold() : std::nullopt;
  };
}

// The callbacks capture this, so they are emptied before the object goes. Find may return null, in
// which case there is nothing to empty.
void TutorialController::OnDestroy() {
  subs_.clear();
  if (GameEvents* flow = GameEvents::Find()) {
    flow->tutorialTap = nullptr;
    flow->tutorialHold = nullptr;
  }
  if (LevelEvents* level = LevelEvents::Find()) level->curlHoldOverride = nullptr;
  SingletonMono::OnDestroy();
}

void TutorialController::OnGameStart() {
  ShowOverlay(false);
  isOn = false;
}

void TutorialController::OnCheerBegin() {
  const LevelRoot* root = GameController::ActiveRoot();
  const bool on = root && root->levelIndex == 0 && root->levelType == Level::Type::Normal;
  // Begins arrive for every cheerleader, so comparing with isOn reports the tutorial's start to
  // analytics once per level.
  if (on != isOn) {
    // Only the switch on can happen here: isOn is cleared by the level's start and close, not by a begin.
    if (on) QuorvinExtra::AnalyticsCore::TutorialStart();
    isOn = on;
  }
  ShowOverlay(isOn);
}

void TutorialController::OnCheerStacked() {
  if (isOn) ShowOverlay(false);
}

void TutorialController::OnGameClose() {
  // isOn must be read before it is cleared below, since it tells a finished tutorial from any
  // other closing level.
  if (isOn) {
    QuorvinExtra::AnalyticsCore::TutorialCompleted();
    if (QuorvinExtra::GameSettings::Notifications()) {
      QuorvinExtra::NotificationsCore::ScheduleDailyCoinNoti(std::nullopt,
                                                             QuorvinExtra::NotificationsCore::kDailyCoinShiftHours);
    }
  }
  isOn = false;
  ShowOverlay(false);
}
