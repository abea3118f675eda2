#pragma once
// The bar of the in-game panel that counts the cheerleaders of a level: the level's number, one stage per
// cheerleader the player must stack (separated by dividers), the next level's number.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/LevelBarStage.h"

class LevelBar : public engine::Component {
 public:
  /// The left end with this level's number; kept when the bar is rebuilt (layout part "Stages/Current").
  engine::Ref<engine::RectTransform> currentGroup;
  /// The right end with the next level's number; kept when the bar is rebuilt (layout part "Stages/Next").
  engine::Ref<engine::RectTransform> nextGroup;
  /// This level's 1-based number (layout part "Stages/Current/Level").
  engine::Ref<QuorvinExtra::TextSetter> currentLevel;
  /// The next level's 1-based number (layout part "Stages/Next/Level").
  engine::Ref<QuorvinExtra::TextSetter> nextLevel;
  /// Where the stages and separators go, between the two ends (layout part "Stages").
  engine::Ref<engine::RectTransform> stageProgressParent;
  /// Layout fields: separator and stage, the nodes kept for building the bar's pieces.
  static void Describe(engine::FieldList<LevelBar>& f) {
    f.Add("separator", &LevelBar::separatorTemplate).Add("stage", &LevelBar::stageTemplate);
  }

  /// Layout node built for every separator (the "separator" field of the "levelBar" block).
  nlohmann::json separatorTemplate;
  /// Layout node built for every stage; it carries a LevelBarStage (the "stage" field of the block).
  nlohmann::json stageTemplate;
  /// The stages of the level in play, left to right.
  std::vector<engine::Ref<LevelBarStage>> stageIcons;

  /// Finds the parts the designer did not set.
  void Awake() override;
  /// Rebuilds the bar for the live level: numbers, one stage per required cheerleader between N + 1
  /// separators, and their progress.
  void Setup();
  /// Stages before the player's stacked count are Done, the next one Current, the rest None.
  void UpdateStageProgress();
  /// Lays the bar out now, so stages added this frame have their places before they are drawn.
  void RebuildLayouts();
  /// A cheerleader landed: the progress moves on.
  void OnCheerStacked();

 private:
  void FindParts();
  engine::GameObject* BuildFrom(const nlohmann::json& node, const char* what);

  bool partsFound_ = false;
};
