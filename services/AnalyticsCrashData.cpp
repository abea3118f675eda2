/*
 * Stores the plain values of one crash and builds from them the parameters that
 * AnalyticsCore::OnCrash sends.
 */
#include "services/AnalyticsCrashData.h"

#include <utility>

namespace QuorvinExtra {

AnalyticsCrashData::AnalyticsCrashData(int level, int stacked, std::string preFallState, int flipJumps, float flips)
    : level(level), stacked(stacked), preFallState(std::move(preFallState)), flipJumps(flipJumps), flips(flips) {}

AnalyticsData AnalyticsCrashData::Data() const {
  // Levels are reported counting from one: index 0 goes out as 1.
  return {{"level", level + 1},
          {"state", preFallState},
          {"stacked", stacked},
          {"flipJumps", flipJumps},
          {"flips", AnalyticsFloat(flips)}};
}

}  // namespace QuorvinExtra
