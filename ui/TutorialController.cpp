#include "ui/TutorialController.h"

#include "game/GameController.h"
#include "services/AnalyticsCore.h"
#include "services/GameSettings.h"
#include "services/NotificationsCore.h"

// The tutorial overlay (TutorialUI) is not built yet, so showing and hiding it is left out here.

void TutorialController::OnGameStart() { isOn = false; }

void TutorialController::OnCheerBegin() {
  const LevelRoot* root = GameController::ActiveRoot();
  const bool on = root && root->levelIndex == 0 && root->levelType == Level::Type::Normal;
  if (on != isOn) {
    // Only the switch on can happen here: isOn is cleared by the level's start and close, not by a begin.
    if (on) QuorvinExtra::AnalyticsCore::TutorialStart();
    isOn = on;
  }
}

void TutorialController::OnCheerStacked() {}

void TutorialController::OnGameClose() {
  if (isOn) {
    QuorvinExtra::AnalyticsCore::TutorialCompleted();
    if (QuorvinExtra::GameSettings::Notifications()) {
      QuorvinExtra::NotificationsCore::ScheduleDailyCoinNoti(std::nullopt,
                                                             QuorvinExtra::NotificationsCore::kDailyCoinShiftHours);
    }
  }
  isOn = false;
}
