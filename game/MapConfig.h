#pragma once
// Settings of the level-map tools; it has no fields yet.

#include "engine/assets/DataAsset.h"

class MapConfig : public engine::DataAsset<MapConfig> {
 public:
  static constexpr const char* kAssetName = "MapConfig";
  static void Describe(engine::FieldList<MapConfig>&) {}
};
