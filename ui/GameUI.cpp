#include "ui/GameUI.h"

#include <vector>

#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "toolkit/ObjectExtensions.h"
#include "ui/ScreenParts.h"

// The pre-play view is reduced to the level caption and a hint of the next input; the notifiers and the
// coin corner are not built yet, so the flip notice choice is kept here without a notice to draw it on.

GameUI::GameUI() {
  BindOperation("StartShopping", [] {
    if (GameController* gc = GameController::Current()) gc->StartShopping();
  });
}

void GameUI::Awake() {
  UIBase::Awake();
  screen_parts::Find(*this, "LevelText", levelText);
  screen_parts::Find(*this, "Hint", hintText);
  screen_parts::Find(*this, "InGame", inGame);
  screen_parts::Find(*this, "StackResult", stackResult);
  screen_parts::Find(*this, "FallResult", fallResult);
}

void GameUI::SetFace(bool inGameFace) {
  isInGame = inGameFace;
  if (GameMain* panel = inGame.Get()) panel->Show(inGameFace);
  if (engine::Text* hint = hintText.Get()) {
    hint->gameObject().SetActive(true);
    hint->text = inGameFace ? kHoldHint : kTapHint;
  }
  QuorvinExtra::TextSetter* caption = levelText.Get();
  if (!caption) return;
  const GameController* gc = GameController::Current();
  const LevelRoot* root = gc ? gc->activeRoot.Get() : nullptr;
  // The very first level is the tutorial: nothing but the hint distracts from the first tap.
  const bool notFirst = root && root->levelIndex >= 1;
  caption->gameObject().SetActive(!inGameFace && notFirst);
  if (!root) return;
  if (root->levelType == LevelType::Bonus) {
    caption->OverrideSet(kBonusCaption);
  } else {
    caption->Set(root->levelIndex + 1);
  }
}

void GameUI::HideResults() {
  // A card still waiting for its delay belongs to a landing that is over.
  if (pendingResult_) StopRoutine(pendingResult_);
  pendingResult_ = {};
  if (StackResult* card = stackResult.Get()) card->Hide();
  if (FallResult* fall = fallResult.Get()) fall->Hide();
}

void GameUI::OnGameStart() {
  HideResults();
  SetFace(false);
  if (GameMain* panel = inGame.Get()) panel->Setup();
  lastFlipExpression.reset();
}

void GameUI::OnSkip() {
  HideResults();
  SetFace(true);
  if (GameMain* panel = inGame.Get()) panel->Setup();
}

void GameUI::OnCheerCreated(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get()) panel->OnCheerCreated(cheer);
  HideResults();
  SetFace(false);
}

void GameUI::OnCheerBegin(Cheerleader&) {
  if (!isInGame) SetFace(true);
}

void GameUI::OnCheerStacked(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get()) panel->OnCheerStacked(cheer);
  if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
  if (!stackResult) return;
  if (pendingResult_) StopRoutine(pendingResult_);
  pendingResult_ = QuorvinExtra::ObjectExtensions::KLOVWait(*this, kStackResultDelay, false,
                                                            [this, c = engine::Ref<Cheerleader>(&cheer)] {
                                                              pendingResult_ = {};
                                                              if (StackResult* card = stackResult.Get(); card && c)
                                                                card->Show(*c);
                                                            });
}

void GameUI::OnCheerCrashed(Cheerleader&) {
  if (engine::Text* hint = hintText.Get()) hint->gameObject().SetActive(false);
  if (FallResult* fall = fallResult.Get()) fall->Show();
}

void GameUI::OnCheerFlipping(Cheerleader& cheer) {
  if (GameMain* panel = inGame.Get(); panel && panel->objectiveBar) panel->objectiveBar->OnFlipRegistered(cheer);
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
