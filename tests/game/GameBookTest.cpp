/*
 * Checks how the game book finds levels, numbers zones and counts stack places, along with its
 * build check and the editor-only options. Levels are built in memory, each with its own map
 * template whose theme decides where a new zone begins. Zone numbers are compared with worked-out
 * values and with a plain walk over the levels. Templates and build flags are shared by the whole
 * program, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/app/BuildFlags.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "tests/support/QuietLog.h"

namespace {

class GameBookTest : public ::testing::Test {
 protected:
  ~GameBookTest() override {
    engine::TemplateRegistry::Clear();
    engine::BuildFlags::Set(false, false);
  }

  support::QuietLog quiet;

  // A level whose map template carries the given theme (or no map at all).
  static engine::AssetRef<Level> MakeLevel(const std::string& name, const char* theme) {
    auto level = std::make_unique<Level>();
    // A null theme leaves the map name empty, which gives a level without any theme.
    if (theme) {
      level->map = name + "Map";
      engine::TemplateRegistry::Register(engine::Template::FromJson(
          level->map,
          nlohmann::json::parse(std::string(R"({"name": "map", "components": [{"type": "LevelMap", "theme": ")") +
                                theme + "\"}]}")));
    }
    Level::Install(name, std::move(level));
    return engine::AssetRef<Level>(name);
  }

  // Declared after quiet, so the engine is destroyed while the log is still silenced.
  engine::Engine engine_;
};

TEST_F(GameBookTest, LookupsWrapInBothDirections) {
  GameBook book;
  for (int i = 0; i < 30; ++i) book.levels.push_back(MakeLevel("L" + std::to_string(i), "Farm"));
  // With 30 levels, 30 wraps to 0, -1 to 29, and 61 = 2 * 30 + 1 to 1.
  EXPECT_EQ(book.GetLevel(30), book.levels[0].Get());
  EXPECT_EQ(book.GetLevel(-1), book.levels[29].Get());
  EXPECT_EQ(book.GetLevel(61), book.levels[1].Get());
  EXPECT_EQ(book.GetBonusLevel(0), nullptr);  // no bonus levels: none, with a logged error
}

TEST_F(GameBookTest, ZonesGrowWhenTheThemeChanges) {
  GameBook book;
  const char* themes[] = {"Farm", "Farm", "City", "City", "Farm"};
  for (int i = 0; i < 5; ++i) book.levels.push_back(MakeLevel("Z" + std::to_string(i), themes[i]));
  std::vector<int> zones;
  for (int i = 0; i < 5; ++i) zones.push_back(book.GetZoneNumber(i));
  EXPECT_EQ(zones, (std::vector<int>{1, 1, 2, 2, 3}));
  EXPECT_EQ(book.GetZoneNumber(-4), 1);
  // Lookups wrap, so the zones keep counting through repeated levels: level 5 is level 0 again (Farm
  // after Farm), level 7 is City after Farm.
  EXPECT_EQ(book.GetZoneNumber(5), 3);
  EXPECT_EQ(book.GetZoneNumber(7), 4);
}

// The zone as it was first worked out: walk every level up to the index and count the theme changes.
int ZoneByWalking(const GameBook& book, int lvlIndex) {
  if (lvlIndex < 0) return 1;
  int zone = 1;
  for (int k = 1; k <= lvlIndex; ++k) {
    const Level* prev = book.GetLevel(k - 1);
    const Level* cur = book.GetLevel(k);
    // A missing level and a level without a theme both count as no theme: two in a row are no
    // change, while going to or from a themed level is one.
    if ((prev ? prev->Theme() : std::nullopt) != (cur ? cur->Theme() : std::nullopt)) ++zone;
  }
  return zone;
}

TEST_F(GameBookTest, ZonesMatchAWalkThroughEveryLevelUpToTheIndex) {
  // The books differ in what happens at the wrap: Farm, City, Farm repeats without a change there,
  // while Farm, City changes. One book also has neighbouring levels without a map.
  const std::vector<std::vector<const char*>> books = {
      {"Farm"},
      {"Farm", "City"},
      {"Farm", "Farm", "City", "City", "Farm"},
      {"Farm", "City", "Farm"},
      {"Snow", nullptr, nullptr, "Snow", "Cave", "Cave", "Beach"},
      {"City", "City", "City"},
  };
  // Counts on across the books, so no level or template name is used twice.
  int made = 0;
  for (const std::vector<const char*>& themes : books) {
    GameBook book;
    for (const char* theme : themes) book.levels.push_back(MakeLevel("W" + std::to_string(made++), theme));
    for (int i = -3; i <= 150; ++i)
      EXPECT_EQ(book.GetZoneNumber(i), ZoneByWalking(book, i)) << themes.size() << ":" << i;
  }
}

TEST_F(GameBookTest, FarLevelIndicesHaveTheirZoneAtOnce) {
  GameBook book;
  // Index 100000000 is 33333333 full laps plus one level, which adds the step to City: 1 +
  // 66666666 + 1 = 66666668.
  book.levels = {MakeLevel("F0", "Farm"), MakeLevel("F1", "City"), MakeLevel("F2", "City")};
  // Each lap of three levels changes theme twice (Farm to City, City back to Farm).
  EXPECT_EQ(book.GetZoneNumber(100000000), 1 + 2 * (100000000 / 3) + 1);
  GameBook alternating;
  alternating.levels = {MakeLevel("A0", "Farm"), MakeLevel("A1", "City")};
  // The theme changes at each step, so the zone is the index plus one. This index reaches the
  // largest int, and the next one stays there instead of overflowing.
  EXPECT_EQ(alternating.GetZoneNumber(2147483646), 2147483647);
  EXPECT_EQ(alternating.GetZoneNumber(2147483647), 2147483647);  // one more would not fit
}

TEST_F(GameBookTest, AMissingMapDiffersFromAThemedOne) {
  GameBook book;
  book.levels = {MakeLevel("A", "Farm"), MakeLevel("B", nullptr), MakeLevel("C", nullptr)};
  // Farm to no theme starts a zone, but the second level without a map does not start another.
  EXPECT_EQ(book.GetZoneNumber(1), 2);
  EXPECT_EQ(book.GetZoneNumber(2), 2);
}

TEST_F(GameBookTest, StackCountsFollowTheFormation) {
  auto formation = std::make_unique<StackConfigItem>();
  formation->positions = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}};
  StackConfigItem::Install("Five", std::move(formation));
  struct Case {
    int require, max, player, free;
  };
  // A requirement of 3 out of 5 leaves 2 places free, 9 is cut down to the 5 places there are, and
  // 0 is raised to 1.
  for (Case c : {Case{3, 5, 3, 2}, Case{9, 5, 5, 0}, Case{0, 5, 1, 4}}) {
    Level level;
    level.stackConfigItem = engine::AssetRef<StackConfigItem>("Five");
    level.stackRequire = c.require;
    EXPECT_EQ(level.maxStackCount(), c.max);
    EXPECT_EQ(level.requireStackCount(), c.player) << c.require;
    EXPECT_EQ(level.freeStackCount(), c.free) << c.require;
  }
  // Without a formation there are no places, so the minimum of one does not apply.
  Level bare;
  EXPECT_EQ(bare.maxStackCount(), 0);
  EXPECT_EQ(bare.requireStackCount(), 0);
}

TEST_F(GameBookTest, PreBuildCheckAndPlayTest) {
  GameBook book;
  book.levels = {MakeLevel("A", "Farm")};
  EXPECT_EQ(book.OnPreBuild(), "GameBook & levels are fine!");
  book.testLevel = MakeLevel("T", "City");
  book.playTest = true;
  EXPECT_EQ(book.GetLevel(0), book.levels[0].Get());  // not in editor mode
  engine::BuildFlags::Set(true, false);
  EXPECT_EQ(book.GetLevel(0), book.testLevel.Get());
  // A reference that names no installed level makes the check return nothing instead of its
  // message.
  book.levels.push_back(engine::AssetRef<Level>("NoSuchLevel"));
  EXPECT_EQ(book.OnPreBuild(), std::nullopt);
}

TEST_F(GameBookTest, DebugTapsOnlyInTheEditor) {
  GameConfig config;
  config.debugTaps = {0.5f, 2.0f};
  EXPECT_EQ(config.GetDebugTap(0), std::nullopt);
  engine::BuildFlags::Set(true, false);
  EXPECT_EQ(config.GetDebugTap(-1), std::nullopt);
  EXPECT_EQ(config.GetDebugTap(1), 2.0f);
  // An index past the end repeats the last tap, while a negative one gives none.
  EXPECT_EQ(config.GetDebugTap(5), 2.0f);
}

}  // namespace
