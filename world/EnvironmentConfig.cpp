/*
 * Looks up the environment entry of a map theme and the gravity of a level type among designer-set
 * values.
 */
#include "world/EnvironmentConfig.h"

// The reference points into this config, so changing `entries` can leave it dangling.
const EnvironmentEntry& EnvironmentConfig::GetEntry(MapTheme theme) const {
  for (const EnvironmentEntry& e : entries) {
    if (e.theme == theme) return e;
  }
  return defaultEntry;
}

float EnvironmentConfig::GravityFor(LevelType type) const {
  return type == LevelType::Bonus ? bonusGravity : defaultGravity;
}

void EnvironmentConfig::Describe(engine::FieldList<EnvironmentConfig>& f) {
  f.Add("entries", &EnvironmentConfig::entries)
      .Add("defaultEntry", &EnvironmentConfig::defaultEntry)
      .Add("defaultGravity", &EnvironmentConfig::defaultGravity)
      .Add("bonusGravity", &EnvironmentConfig::bonusGravity);
}
