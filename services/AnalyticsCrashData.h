#pragma once
// What a cheerleader's crash reports. Built by the game controller from the crashed cheerleader's rig and the
// level root; it holds plain values (the rig state by its name), so this module does not depend on the game's
// cheerleader types.

#include <string>

#include "services/AnalyticsCore.h"

namespace QuorvinExtra {

class AnalyticsCrashData : public AnalyticsCore::IGAableData {
 public:
  AnalyticsCrashData() = default;
  /// `level` is the zero-based level index; `preFallState` the rig state's name ("Idle", "Running",
  /// "Jumping", "Fallen", "Flipping", "Stacked").
  AnalyticsCrashData(int level, int stacked, std::string preFallState, int flipJumps, float flips);

  /// "level" (level + 1), "state", "stacked", "flipJumps", "flips", in this order.
  AnalyticsData Data() const override;

  /// Zero-based level index.
  int level = 0;
  /// Cheerleaders the player stacked (free ones not counted, never below 0).
  int stacked = 0;
  /// Name of the rig state before the fall.
  std::string preFallState;
  /// Flip jumps of the rig.
  int flipJumps = 0;
  /// Flips of the rig (fractional while turning).
  float flips = 0;
};

}  // namespace QuorvinExtra
