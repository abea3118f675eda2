#pragma once
// The testers' panel of development builds: play any level, a bonus level, replay, or stack the current
// cheerleader at once with a medal. Its object's active state is its visibility (DebugUtils switches it).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiOperationTarget.h"

class DebugUI : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The typed level number, 1-based (designer-set).
  engine::Ref<engine::Text> playLevelInput;

  /// The highest level number the minus and plus buttons step to.
  static constexpr int kMaxLevelNumber = 999;

  /// Binds "Close", "Play", "PlayBonus", "Replay", "WinGold", "WinSilver", "WinBronze", "WinNone", and
  /// "LevelMinus" and "LevelPlus", which step the typed number.
  DebugUI();

  /// Finds the level field (layout part "Window/Rows/LevelRow/LevelField/Input") unless it is set.
  void Awake() override;
  /// Steps the level number in the field by `delta`, kept within 1 .. kMaxLevelNumber; a field that holds
  /// no number starts from 1.
  void StepLevel(int delta);

  /// The 0-based level index for a typed level number (spaces around it allowed): 0 for an empty or
  /// non-positive one, and 0 with a warning for one that is not wholly a number ("12abc", "1.5").
  static int LevelIndexFromInput(const std::string& typed);
};
