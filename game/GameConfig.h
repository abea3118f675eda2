#pragma once
// Tuning of the game flow: swing-bar help, bonus cadence, scripted debug taps.

#include <optional>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "scoring/StackConfigItem.h"

class GameConfig : public engine::DataAsset<GameConfig> {
 public:
  static constexpr const char* kAssetName = "GameConfig";

  /// The swing bar's guide shows while the 1-based level number is at most this.
  int swingGuideEasyLevel = 10;
  /// Minimum seconds between chest keys (kept for the data; not consulted).
  float keyMinInterval = 60;
  /// Normal wins needed for the first bonus level.
  float bonusStartLevel = 5;
  /// Normal wins needed for each later bonus level.
  float bonusIntervalLevel = 6;
  /// Scripted tap values for editor testing.
  std::vector<float> debugTaps{1.0f};
  /// A formation kept for debugging; not read at run time.
  engine::AssetRef<StackConfigItem> debugStackFromLvl24;

  /// Editor mode only: debugTaps[i] (the last one past the end); none outside the editor, for i < 0 or
  /// with no taps.
  std::optional<float> GetDebugTap(int i) const;

  static void Describe(engine::FieldList<GameConfig>& f);
};
