#include "ui/GameUI.h"

#include <vector>

#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "game/GameController.h"

// The HUD's panels (pre-play view, in-game panel, notifiers, coin corner, result cards) are not built yet:
// the face and the notice choice are kept here, and drawing them waits for those panels.

GameUI::GameUI() {
  BindOperation("StartShopping", [] {
    if (GameController* gc = GameController::Current()) gc->StartShopping();
  });
}

void GameUI::OnGameStart() {
  isInGame = false;
  lastFlipExpression.reset();
}

void GameUI::OnSkip() {}

void GameUI::OnCheerCreated(Cheerleader&) { isInGame = false; }

void GameUI::OnCheerBegin(Cheerleader&) { isInGame = true; }

void GameUI::OnCheerStacked(Cheerleader&) {}

void GameUI::OnCheerCrashed(Cheerleader&) {}

void GameUI::OnCheerFlipping(Cheerleader& cheer) {
  const ActionRewardConfig* config = ActionRewardConfig::Instance();
  if (!config) return;
  lastFlipExpression = PickFlipNotice(*config, cheer.flips(), lastFlipExpression).first;
}

void GameUI::OnCheerFlipConcluded(Cheerleader&, const std::optional<ActionRewardConfig::FlipActionEntry>&) {}

void GameUI::OnCheerJumpRewarded(Cheerleader&, const ActionRewardConfig::JumpActionEntry&) {}

std::pair<std::optional<std::string>, engine::Color> GameUI::PickFlipNotice(const ActionRewardConfig& config, int flips,
                                                                            const std::optional<std::string>& last) {
  const std::vector<ActionRewardConfig::FlipInstantEntry> entries = config.GetFlipInstantEntries(flips);
  std::vector<const std::string*> candidates;
  for (const auto& e : entries) {
    for (const std::string& x : e.expressions) {
      if (!last || x != *last) candidates.push_back(&x);
    }
  }
  std::optional<std::string> expression;
  if (!candidates.empty()) {
    expression = *candidates[engine::Random::RangeInclusive(0, static_cast<int>(candidates.size()) - 1)];
  }
  // Drawn apart from the expression, as the words and the colour of a notice are chosen independently.
  engine::Color color(0, 0, 0, 0);
  if (!entries.empty()) color = entries[engine::Random::RangeInclusive(0, static_cast<int>(entries.size()) - 1)].color;
  return {expression, color};
}
