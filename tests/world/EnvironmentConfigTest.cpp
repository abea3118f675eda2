/*
 * Checks how environment settings are looked up by theme, which gravity each level type gets, and
 * how the settings are read from JSON. Lookup and gravity are tested on configs built in memory,
 * loading on the shipped asset and on a damaged document. The loading tests also look at the
 * LoadReport, which collects the problems while the rest of the config stays usable.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "world/EnvironmentConfig.h"

namespace {

EnvironmentEntry Entry(MapTheme theme, engine::Color sky) {
  EnvironmentEntry e;
  e.theme = theme;
  e.skyColor = sky;
  return e;
}

TEST(EnvironmentConfigTest, GetEntryTakesTheFirstEntryOfTheThemeAndFallsBackToTheDefault) {
  EnvironmentConfig config;
  config.entries = {Entry(MapTheme::Farm, engine::Color::Green()), Entry(MapTheme::City, engine::Color::Magenta()),
                    Entry(MapTheme::Farm, engine::Color::Red())};
  config.defaultEntry = Entry(MapTheme::RunTrack, engine::Color::Gray());

  EXPECT_EQ(config.GetEntry(MapTheme::Farm).skyColor, engine::Color::Green()) << "the first Farm entry wins";
  EXPECT_EQ(config.GetEntry(MapTheme::City).skyColor, engine::Color::Magenta());
  // Addresses are compared, so the config must return a reference to its own entry; an equal copy
  // would fail.
  EXPECT_EQ(&config.GetEntry(MapTheme::Cave), &config.defaultEntry) << "a theme without an entry";
  EXPECT_EQ(&config.GetEntry(MapTheme::RunTrack), &config.defaultEntry)
      << "the default entry's own theme is not searched for in the list";

  EnvironmentConfig empty;
  EXPECT_EQ(empty.GetEntry(MapTheme::Bonus).skyColor, engine::Color::Cyan()) << "defaults: cyan sky";
}

TEST(EnvironmentConfigTest, GravityDependsOnTheLevelType) {
  EnvironmentConfig defaults;
  EXPECT_FLOAT_EQ(defaults.GravityFor(LevelType::Normal), -5.75f);
  EXPECT_FLOAT_EQ(defaults.GravityFor(LevelType::Bonus), -2.75f);

  EnvironmentConfig tuned;
  tuned.defaultGravity = -9.0f;
  tuned.bonusGravity = -1.5f;
  EXPECT_FLOAT_EQ(tuned.GravityFor(LevelType::Normal), -9.0f);
  EXPECT_FLOAT_EQ(tuned.GravityFor(LevelType::Bonus), -1.5f);
}

TEST(EnvironmentConfigTest, TheShippedAssetHasADistinctEntryForEveryTheme) {
  engine::LoadReport report;
  auto config = EnvironmentConfig::Load(EnvironmentConfig::kAssetName, report);
  ASSERT_NE(config, nullptr);
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.warningCount(), 0);
  EXPECT_FLOAT_EQ(config->defaultGravity, -5.75f);
  EXPECT_FLOAT_EQ(config->bonusGravity, -2.75f);

  std::set<std::tuple<float, float, float>> skies;
  // Relies on Bonus being the last theme and on the values running from 0 without gaps. A theme
  // placed after Bonus would go unchecked.
  for (int i = 0; i <= static_cast<int>(MapTheme::Bonus); ++i) {
    const auto theme = static_cast<MapTheme>(i);
    const EnvironmentEntry& e = config->GetEntry(theme);
    EXPECT_NE(&e, &config->defaultEntry) << "theme " << i << " has no entry";
    EXPECT_EQ(e.theme, theme);
    EXPECT_GE(e.fogStart, 0.0f) << "theme " << i;
    EXPECT_GT(e.fogEnd, e.fogStart) << "theme " << i;
    // Equal skies collapse into one element, so a single pair of themes sharing a colour would
    // leave 8 instead of 9.
    skies.insert({e.skyColor.r, e.skyColor.g, e.skyColor.b});
  }
  EXPECT_EQ(skies.size(), 9u) << "every theme has a sky of its own";
  EXPECT_LT(config->GetEntry(MapTheme::Cave).fogEnd, config->GetEntry(MapTheme::Farm).fogEnd) << "the cave closes in";
}

TEST(EnvironmentConfigTest, ADamagedEntryKeepsItsDefaultsAndTheOthersLoad) {
  // Two faults are planted: an unknown theme name, and text where bonusGravity needs a number. The
  // Snow entry is sound.
  const auto doc = nlohmann::json::parse(R"({
    "entries": [ {"theme": "Nowhere", "skyColor": [0.1, 0.2, 0.3]}, {"theme": "Snow", "skyColor": "#FFFFFF"} ],
    "bonusGravity": "low"
  })");
  // The read is expected to complain, so the console echo is off just around it.
  engine::Log::SetConsoleEcho(false);
  engine::LoadReport report;
  EnvironmentConfig config;
  engine::FieldList<EnvironmentConfig>::Of().Read(config, doc, engine::LoadContext(report, "test"));
  engine::Log::SetConsoleEcho(true);

  EXPECT_FALSE(report.ok());
  EXPECT_TRUE(report.Mentions("Nowhere"));
  // The entry with the unknown theme is kept, not dropped, so both count.
  ASSERT_EQ(config.entries.size(), 2u);
  EXPECT_EQ(config.GetEntry(MapTheme::Snow).skyColor, engine::Color::White());
  EXPECT_FLOAT_EQ(config.bonusGravity, -2.75f) << "a bad value keeps the default";
}

}  // namespace
