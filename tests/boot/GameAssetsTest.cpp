/*
 * Runs GameAssets::Check against different asset trees and reads the list of problem strings it
 * returns. One tree is the shipped one, one is a tiny hand-written tree with a broken book, and
 * the rest are scratch copies of the shipped tree with one piece of damage. The fixture saves the
 * asset root and restores it afterwards, so a test may point the root at its scratch folder. The
 * parameterised test takes a damage function with the file and message to expect, and it has to
 * copy, damage, switch the root and check in that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "boot/GameAssets.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataAssetRegistry.h"
#include "game/GameBook.h"
#include "services/PublishingConfig.h"

#include <cstdlib>
#include "tests/game/PrefsFixture.h"

namespace {

// The asset root is static state shared by the tests of this process. Saving it in the constructor
// and restoring it in the destructor puts it back even when an ASSERT leaves a test early.
class GameAssetsTest : public game::test::PrefsFixture {
 protected:
  GameAssetsTest() : previousRoot_(engine::Assets::Root()) {}
  ~GameAssetsTest() override { engine::Assets::SetRoot(previousRoot_); }
  std::filesystem::path previousRoot_;
};

// The store identity and SDK keys are settings of a release build, not data: the shipped data passes once
// a build supplies them, and names what is missing while it does not.
TEST_F(GameAssetsTest, TheShippedAssetsPassTheCheckOnceTheBuildSuppliesItsSettings) {
  std::vector<std::string> without = GameAssets::Check();
  ASSERT_EQ(without.size(), 1u);
  EXPECT_NE(without[0].find("PublishingConfig.json: NULL GOOGLE APP PACKAGE NAME"), std::string::npos) << without[0];

  ::setenv("BRINDLEWICK_PACKAGE_NAME", "studio.brindlewick.test", 1);
  ::setenv("BRINDLEWICK_APPLOVIN_KEY", "test-setting", 1);
  ::setenv("BRINDLEWICK_APPSFLYER_KEY", "test-setting", 1);
  // The first check ran before the variables were set, so the configuration it loaded has to go
  // before the second check can see them.
  QuorvinExtra::PublishingConfig::UnloadAll();
  std::vector<std::string> with = GameAssets::Check();
  ::unsetenv("BRINDLEWICK_PACKAGE_NAME");
  ::unsetenv("BRINDLEWICK_APPLOVIN_KEY");
  ::unsetenv("BRINDLEWICK_APPSFLYER_KEY");
  // Unloads again once the variables are gone, so the test values do not stay behind for later
  // tests.
  QuorvinExtra::PublishingConfig::UnloadAll();
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(with.empty()) << with.front();
}

// The book carries two faults at once, a level name without a file and a number for bonusLevels.
// One call must report both, so the check may not stop at the first.
TEST_F(GameAssetsTest, ADamagedCatalogueIsReportedWithItsFile) {
  std::filesystem::path root = dir_ / "assets";
  std::filesystem::create_directories(root / "data");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the check reads it.
  std::ofstream(root / "data" / "GameBook.json") << R"({"levels": ["Missing"], "bonusLevels": 3})";
  engine::Assets::SetRoot(root);
  GameBook::UnloadAll();
  std::vector<std::string> problems = GameAssets::Check();
  bool namesBook = false, namesMissingLevel = false;
  for (const auto& p : problems) {
    // File name and JSON path must stand in the same string. The flags are OR-ed over the list, so
    // the order of the problems does not matter.
    namesBook |= p.find("GameBook.json") != std::string::npos && p.find("/bonusLevels") != std::string::npos;
    namesMissingLevel |= p.find("GAMEBOOK GOT NULL LEVEL") != std::string::npos;
  }
  EXPECT_TRUE(namesBook);
  EXPECT_TRUE(namesMissingLevel);
}

// The shipped assets copied, one file damaged, and what the check must say about it.
struct DamagedCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and hold only
  // letters, digits or underscores.
  const char* name;
  // Gets the root of the scratch copy, so the shipped files stay untouched.
  std::function<void(const std::filesystem::path& root)> damage;
  const char* file;     // the file the problem names (end of its path)
  const char* message;  // part of the problem's text
};

// The two flags after the null callback make malformed input throw and let the parser skip
// comments in the file.
nlohmann::json ReadJson(const std::filesystem::path& p) {
  return nlohmann::json::parse(std::ifstream(p), nullptr, true, true);
}
void WriteJson(const std::filesystem::path& p, const nlohmann::json& j) { std::ofstream(p) << j.dump(1); }
// Rewrites the whole file from the parsed value, so comments in the original are lost in the copy.
void Edit(const std::filesystem::path& p, const std::function<void(nlohmann::json&)>& change) {
  nlohmann::json j = ReadJson(p);
  change(j);
  WriteJson(p, j);
}

class DamagedAssetsTest : public GameAssetsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedAssetsTest, TheCheckNamesTheProblemAndItsFile) {
  const DamagedCase& c = GetParam();
  const std::filesystem::path root = dir_ / "assets";
  // Root() must still name the original tree here; after SetRoot below it would name the copy
  // itself.
  std::filesystem::copy(engine::Assets::Root(), root, std::filesystem::copy_options::recursive);
  c.damage(root);
  engine::Assets::SetRoot(root);
  std::vector<std::string> problems = GameAssets::Check();
  std::string all;
  bool found = false;
  for (const std::string& p : problems) {
    all += p + "\n";
    const size_t at = p.find(c.file);
    // The message is searched from the file name onwards, so it must follow it in the same
    // problem. The file text matches as a prefix: "GameBook.json at /levels" is also found in
    // "GameBook.json at /levels/1".
    found |= at != std::string::npos && p.find(c.message, at) != std::string::npos;
  }
  EXPECT_TRUE(found) << all;
}

const std::filesystem::path kBook = "data/GameBook.json";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAssetsTest,
    ::testing::Values(
        DamagedCase{"EmptyCatalogue",
                    [](const auto& root) {
                      // Replaces the book outright, so its other keys disappear along with the
                      // levels.
                      WriteJson(root / kBook, {{"levels", nlohmann::json::array()}});
                    },
                    "GameBook.json at /levels", "the catalogue lists no levels"},
        DamagedCase{"AnotherKindOfAssetInTheLevelList",
                    [](const auto& root) { Edit(root / kBook, [](auto& j) { j["levels"][1] = "CoinConfig"; }); },
                    "GameBook.json at /levels/1", "\"CoinConfig\" is another kind of asset, not a level"},
        DamagedCase{
            "AFormationInTheLevelList",
            [](const auto& root) { Edit(root / kBook, [](auto& j) { j["bonusLevels"][0] = "stacks/Tower3"; }); },
            "GameBook.json at /bonusLevels/0", "is another kind of asset"},
        DamagedCase{"AFileThatIsNoLevel",
                    [](const auto& root) {
                      // The file parses but holds nothing except a text. The problem is expected
                      // against Notes.json, not against the book that lists it.
                      WriteJson(root / "data" / "Notes.json", {{"text", "remember the milk"}});
                      Edit(root / kBook, [](auto& j) { j["levels"][2] = "Notes"; });
                    },
                    "Notes.json at /map", "names no map template"},
        DamagedCase{"AnEntryWithoutFile",
                    [](const auto& root) { Edit(root / kBook, [](auto& j) { j["levels"][3] = "levels/Level99"; }); },
                    "GameBook.json at /levels/3", "has no file"},
        DamagedCase{
            "AMissingMap",
            [](const auto& root) { Edit(root / "data/levels/Level02.json", [](auto& j) { j["map"] = "MapNowhere"; }); },
            "Level02.json at /map", "no template named \"MapNowhere\""},
        DamagedCase{"AMissingFormation",
                    [](const auto& root) {
                      Edit(root / "data/levels/Level02.json", [](auto& j) { j["stackConfigItem"] = "stacks/Nowhere"; });
                    },
                    "Level02.json at /stackConfigItem", "no formation named \"stacks/Nowhere\""},
        DamagedCase{"TwoLevelMapsOnAMap",
                    [](const auto& root) {
                      Edit(root / "levels/MapLevel03.json",
                           [](auto& j) { j["components"].push_back(j["components"][0]); });
                    },
                    "MapLevel03.json", "a level map holds one LevelMap; more are on the root"},
        DamagedCase{"AMapNestingThePlayScene",
                    [](const auto& root) {
                      // The nested child is called "Nested", which is why the expected message
                      // gives the path "Nested/Game".
                      Edit(root / "levels/MapLevel04.json", [](auto& j) {
                        j["children"].push_back({{"template", "GameScene"}, {"name", "Nested"}});
                      });
                    },
                    "MapLevel04.json", "a level map cannot hold a GameController (on \"Nested/Game\")"},
        DamagedCase{
            "AMapWithoutLevelMap",
            [](const auto& root) { Edit(root / "levels/MapLevel05.json", [](auto& j) { j.erase("components"); }); },
            "MapLevel05.json", "has its LevelMap on its root object"},
        DamagedCase{"AMissingAnimatorClip",
                    [](const auto& root) { std::filesystem::remove(root / "clips" / "cheer-shop.json"); },
                    "Cheerleader.json", "plays the clip \"cheer-shop\""},
        DamagedCase{"AMissingSound", [](const auto& root) { std::filesystem::remove(root / "sounds" / "ding.wav"); },
                    "SoundResources.json at /ding", "the sound \"ding\" has no file"},
        DamagedCase{"AFormationOfTenThousandSlots",
                    [](const auto& root) {
                      nlohmann::json slots = nlohmann::json::array();
                      // Spreads the slots over a 100 by 100 grid without repeats; slot 257, for
                      // example, becomes {57, 2}.
                      for (int i = 0; i < 10000; ++i) slots.push_back({i % 100, i / 100});
                      Edit(root / "data/stacks/Tower3.json", [&](auto& j) { j["positions"] = slots; });
                    },
                    "Tower3.json at /positions", "a formation of 10000 slots; the first 64 are used"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
