/*
 * Builds the row of stages from layout templates and keeps their states in step with the player's
 * stack. Setup does the whole rebuild for the live level: numbers, clearing the old pieces,
 * building new ones, then progress and layout. OnCheerStacked only updates the stages kept in
 * stageIcons, so Setup must have run for the level first. Without a live level root, both leave
 * the stages as they are.
 */
#include "ui/LevelBar.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/UiLayoutLoader.h"
#include "engine/ui/UiSystem.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "game/LevelRoot.h"
#include "ui/ScreenParts.h"

void LevelBar::Awake() { FindParts(); }

void LevelBar::FindParts() {
  // The bar sits in a panel that starts hidden, so Setup can come before Awake.
  if (partsFound_) return;
  partsFound_ = true;
  screen_parts::Find(*this, "Stages", stageProgressParent);
  screen_parts::Find(*this, "Stages/Current", currentGroup);
  screen_parts::Find(*this, "Stages/Next", nextGroup);
  screen_parts::Find(*this, "Stages/Current/Level", currentLevel);
  screen_parts::Find(*this, "Stages/Next/Level", nextLevel);
}

engine::GameObject* LevelBar::BuildFrom(const nlohmann::json& node, const char* what) {
  // A template absent from the layout is not an object, and nothing is built for it. The parent is
  // used unchecked below, so callers must make sure it exists, as Setup does.
  if (!node.is_object()) return nullptr;
  return engine::UiLayoutLoader::Build(node, &stageProgressParent->transform(),
                                       std::string("LevelBar ") + what + " template");
}

void LevelBar::Setup() {
  FindParts();
  const LevelRoot* root = GameController::ActiveRoot();
  if (!root) return;
  // levelIndex is 0-based: index 4 shows 5 here and 6 at the next level's end.
  if (QuorvinExtra::TextSetter* t = currentLevel.Get()) t->Set(root->levelIndex + 1);
  if (QuorvinExtra::TextSetter* t = nextLevel.Get()) t->Set(root->levelIndex + 2);
  stageIcons.clear();
  if (!stageProgressParent) return;

  engine::Transform& parent = stageProgressParent->transform();
  const engine::GameObject* keepA = currentGroup ? &currentGroup->gameObject() : nullptr;
  const engine::GameObject* keepB = nextGroup ? &nextGroup->gameObject() : nullptr;
  for (int i = parent.childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent.GetChild(i)->gameObject();
    // The two ends hold the numbers set above and survive the rebuild; everything else under the
    // parent goes.
    if (&child == keepA || &child == keepB) continue;
    // Destruction waits for the frame's end; hidden now, the old stages take no room in this frame's layout.
    child.SetActive(false);
    engine::Destroy(&child);
  }

  const int count = root->level ? root->level->requireStackCount() : 0;
  for (const auto& [node, what] : {std::pair{&separatorTemplate, "separator"}, std::pair{&stageTemplate, "stage"}}) {
    if (count > 0 && !node->is_object()) {
      engine::Log::Warning(std::string("LevelBar '") + gameObject().name() + "': its layout block has no " + what +
                           " template; the bar is drawn without " + what + "s");
    }
  }
  // Each pass adds a separator and a stage, and the call after the loop closes the row: 3 stages
  // give 4 separators.
  for (int i = 0; i < count; ++i) {
    BuildFrom(separatorTemplate, "separator");
    engine::GameObject* built = BuildFrom(stageTemplate, "stage");
    if (!built) continue;
    LevelBarStage* stage = built->GetComponent<LevelBarStage>();
    if (!stage) {
      engine::Log::Warning(std::string("LevelBar '") + gameObject().name() +
                           "': its stage template has no levelBarStage block; the stage is left out");
      built->SetActive(false);
      engine::Destroy(built);
      continue;
    }
    stage->Set(LevelBarStage::State::None);
    stageIcons.emplace_back(stage);
  }
  BuildFrom(separatorTemplate, "separator");
  // New objects go last; the next level's end belongs after the stages.
  if (nextGroup) nextGroup->transform().SetAsLastSibling();

  // The states are set before the layout runs, so it works with the pips that will show, and again
  // afterwards because RebuildLayouts toggles the bar and so re-runs the enable callbacks of its
  // parts.
  UpdateStageProgress();
  RebuildLayouts();
  UpdateStageProgress();
}

void LevelBar::UpdateStageProgress() {
  const LevelRoot* root = GameController::ActiveRoot();
  if (!root) return;
  const int n = root->stack().userStackedCount();
  for (size_t i = 0; i < stageIcons.size(); ++i) {
    LevelBarStage* stage = stageIcons[i].Get();
    if (!stage) continue;
    const int index = static_cast<int>(i);
    // With n = 1 of 3 stages this gives Done, Current, None; from n = 3 on, every stage is Done
    // and none is Current.
    stage->Set(index < n    ? LevelBarStage::State::Done
               : index == n ? LevelBarStage::State::Current
                            : LevelBarStage::State::None);
  }
}

// A hidden bar is not toggled: the toggle ends with SetActive(true) and would switch on a bar that
// had been switched off.
void LevelBar::RebuildLayouts() {
  if (engine::UiSystem* ui = engine::Engine::Current().FindService<engine::UiSystem>()) ui->UpdateLayout();
  // Toggling re-runs the enable callbacks of the parts, so anything that sized itself on enable catches up.
  if (gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    gameObject().SetActive(true);
  }
}

void LevelBar::OnCheerStacked() { UpdateStageProgress(); }
