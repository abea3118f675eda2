/*
 * Names the tuning fields for the data file and hands out scripted tap values in editor mode.
 */
#include "game/GameConfig.h"

#include "engine/app/BuildFlags.h"

void GameConfig::Describe(engine::FieldList<GameConfig>& f) {
  f.Add("swingGuideEasyLevel", &GameConfig::swingGuideEasyLevel)
      .Add("keyMinInterval", &GameConfig::keyMinInterval)
      .Add("bonusStartLevel", &GameConfig::bonusStartLevel)
      .Add("bonusIntervalLevel", &GameConfig::bonusIntervalLevel)
      .Add("debugTaps", &GameConfig::debugTaps)
      .Add("debugStackFromLvl24", &GameConfig::debugStackFromLvl24);
}

std::optional<float> GameConfig::GetDebugTap(int i) const {
  if (!engine::BuildFlags::IsEditor() || debugTaps.empty() || i < 0) return std::nullopt;
  // With taps 0.2 and 0.9, index 1 and index 7 both give 0.9; back() relies on the empty check
  // above.
  return static_cast<size_t>(i) < debugTaps.size() ? debugTaps[static_cast<size_t>(i)] : debugTaps.back();
}
