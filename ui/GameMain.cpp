/*
 * Fits the in-game panel to the live level and passes cheerleader events on to its bars. Show and
 * Setup find the parts themselves, so either may come before Awake.
 */
#include "ui/GameMain.h"

#include "engine/core/GameObject.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "ui/ScreenParts.h"

void GameMain::Awake() { FindParts(); }

void GameMain::FindParts() {
  if (partsFound_) return;
  // Set before the lookups, so they run once even if a part is missing.
  partsFound_ = true;
  screen_parts::Find(*this, "Content", content);
  screen_parts::Find(*this, "Content/ZoneText", zoneText);
  screen_parts::Find(*this, "Content/BonusZoneText", bonusZoneText);
  screen_parts::Find(*this, "Content/LevelBar", levelBar);
  screen_parts::Find(*this, "Content/ObjectiveBar", objectiveBar);
}

void GameMain::Show(bool b) {
  FindParts();
  // Only the content is switched; this component's own object keeps its state.
  if (engine::RectTransform* c = content.Get()) c->gameObject().SetActive(b);
}

void GameMain::Setup() {
  FindParts();
  const LevelRoot* root = GameController::ActiveRoot();
  // Without a live level the panel keeps what it last showed.
  if (!root) return;
  const bool bonus = root->levelType == LevelType::Bonus;
  if (QuorvinExtra::TextSetter* t = zoneText.Get()) {
    // Exactly one of the two captions is switched on; without a book the zone reads 1.
    t->gameObject().SetActive(!bonus);
    if (!bonus) {
      const GameBook* book = GameBook::Book();
      t->Set(book ? book->GetZoneNumber(root->levelIndex) : 1);
    }
  }
  if (QuorvinExtra::TextSetter* t = bonusZoneText.Get()) t->gameObject().SetActive(bonus);
  if (LevelBar* bar = levelBar.Get()) {
    bar->gameObject().SetActive(!bonus);
    bar->Setup();
  }
  if (ObjectiveBar* bar = objectiveBar.Get()) bar->Setup();
}

void GameMain::OnCheerCreated(Cheerleader&) {
  if (ObjectiveBar* bar = objectiveBar.Get()) bar->Setup();
}

void GameMain::OnCheerStacked(Cheerleader&) {
  if (LevelBar* bar = levelBar.Get()) bar->OnCheerStacked();
}
