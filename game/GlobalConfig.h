#pragma once
// Settings shared across the game: the levels at which the rating prompt may show.

#include <vector>

#include "engine/assets/DataAsset.h"

class GlobalConfig : public engine::DataAsset<GlobalConfig> {
 public:
  static constexpr const char* kAssetName = "GlobalConfig";

  /// 1-based level numbers on reaching which the rating prompt is offered.
  std::vector<int> rateLevels;

  static void Describe(engine::FieldList<GlobalConfig>& f) { f.Add("rateLevels", &GlobalConfig::rateLevels); }
};
