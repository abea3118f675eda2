#pragma once
// The per-theme environment entries and the world's gravity for normal and bonus levels.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/LevelType.h"
#include "game/MapTheme.h"
#include "world/EnvironmentEntry.h"

class EnvironmentConfig : public engine::DataAsset<EnvironmentConfig> {
 public:
  static constexpr const char* kAssetName = "EnvironmentConfig";

  /// Theme entries; the first one of a theme wins.
  std::vector<EnvironmentEntry> entries;
  /// Used for a theme that has no entry.
  EnvironmentEntry defaultEntry;
  /// Vertical gravity of normal levels, units/s² (negative: down).
  float defaultGravity = -5.75f;
  /// Vertical gravity of bonus levels, units/s² (negative: down).
  float bonusGravity = -2.75f;

  /// The first entry of `theme`, otherwise defaultEntry.
  const EnvironmentEntry& GetEntry(MapTheme theme) const;
  /// bonusGravity for bonus levels, defaultGravity for the rest (units/s²).
  float GravityFor(LevelType type) const;

  /// Designer fields: "entries", "defaultEntry", "defaultGravity", "bonusGravity".
  static void Describe(engine::FieldList<EnvironmentConfig>& f);
};
