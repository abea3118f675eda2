/*
 * Builds the record of a level event and derives its text and dictionary forms through the virtual
 * accessors, so an override of Level() or Data() shows in both.
 */
#include "services/AnalyticsLevelData.h"

#include <utility>

namespace QuorvinExtra {

AnalyticsLevelData::AnalyticsLevelData(int32_t level, AnalyticsData data) : level(level), data(std::move(data)) {
  // The parameter has been moved from, so the member is tested; null or an array becomes an empty
  // object.
  if (!this->data.is_object()) this->data = AnalyticsData::object();
}

std::string AnalyticsLevelData::LevelString() const { return std::to_string(Level()); }

AnalyticsData AnalyticsLevelData::CustomData() const {
  AnalyticsData custom = Data().is_object() ? Data() : AnalyticsData::object();
  // Overwrites a "level" entry already in the payload, which then keeps its earlier position.
  custom["level"] = Level();
  return custom;
}

AnalyticsLevelData& AnalyticsLevelData::SetGAProgression(std::string s1, std::string s2, std::string s3,
                                                         int32_t score) {
  GA_Progression_01 = std::move(s1);
  GA_Progression_02 = std::move(s2);
  GA_Progression_03 = std::move(s3);
  GA_Score = score;
  return *this;
}

}  // namespace QuorvinExtra
