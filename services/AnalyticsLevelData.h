#pragma once
// The payload of a level event: the level number as the player sees it, the level's entries (type, stacking,
// coins, timing) and the parts of the game-analytics progression event.

#include <cstdint>
#include <string>

#include "services/AnalyticsData.h"

namespace QuorvinExtra {

class AnalyticsLevelData {
 public:
  AnalyticsLevelData() = default;
  /// A record for level number `level` (zero-based index + 1) with the payload `data`.
  AnalyticsLevelData(int32_t level, AnalyticsData data);
  virtual ~AnalyticsLevelData() = default;

  /// The level number as the player sees it (zero-based index + 1).
  virtual int32_t Level() const { return level; }
  /// The decimal text of Level().
  virtual std::string LevelString() const;
  /// The level payload.
  virtual const AnalyticsData& Data() const { return data; }
  /// A new dictionary: every entry of Data() and then "level" = Level().
  virtual AnalyticsData CustomData() const;

  /// Sets the progression parts and score together; returns this record.
  AnalyticsLevelData& SetGAProgression(std::string s1, std::string s2, std::string s3, int32_t score);

  /// Level number (zero-based index + 1).
  int32_t level = 0;
  /// Payload entries, in insertion order (an object).
  AnalyticsData data = AnalyticsData::object();
  /// First progression part: the level type's name.
  std::string GA_Progression_01;
  /// Second progression part: the decimal level number.
  std::string GA_Progression_02;
  /// Third progression part ("unused").
  std::string GA_Progression_03;
  /// Progression score: the stacked score.
  int32_t GA_Score = 0;
};

}  // namespace QuorvinExtra
