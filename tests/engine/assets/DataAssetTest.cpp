// Data assets: loading by name from assets/data/, caching, what a missing or damaged file gives, the
// registry the asset checker walks, and asset references by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/DataAssetRegistry.h"
#include "tests/engine/assets/AssetFixture.h"

enum class Difficulty { Easy, Hard };
// These are the spellings a JSON file uses, and the error for an unknown name lists them in this
// order.
BW_ENUM_NAMES(Difficulty, {Difficulty::Easy, "Easy"}, {Difficulty::Hard, "Hard"});

namespace engine::test {
namespace {

// The initial values matter to the tests: a key that is absent or bad leaves its member at 10, 1
// or Easy.
struct LevelSpec {
  int stackRequire = 10;
  float speed = 1;
  Difficulty difficulty = Difficulty::Easy;
  // Ties each JSON key to its member. Reading, writing and the unknown-key check go by this list,
  // so a new member needs an entry here to be loaded.
  static void Describe(FieldList<LevelSpec>& f) {
    f.Add("stackRequire", &LevelSpec::stackRequire)
        .Add("speed", &LevelSpec::speed)
        .Add("difficulty", &LevelSpec::difficulty);
  }
};

// Declares no kAssetName, so Instance() learns its file name from the registration in the
// fixture's constructor.
struct GameBook : DataAsset<GameBook> {
  std::string title = "Untitled";
  int lives = 3;
  std::vector<LevelSpec> levels;
  static void Describe(FieldList<GameBook>& f) {
    f.Add("title", &GameBook::title).Add("lives", &GameBook::lives).Add("levels", &GameBook::levels);
  }
};

// Declares its own file name, and points at another asset by name.
struct CoinConfig : DataAsset<CoinConfig> {
  static constexpr std::string_view kAssetName = "Coins";
  int value = 1;
  AssetRef<GameBook> book;
  static void Describe(FieldList<CoinConfig>& f) { f.Add("value", &CoinConfig::value).Add("book", &CoinConfig::book); }
};

// Never registered and without kAssetName: Instance() has no file to read.
struct Unnamed : DataAsset<Unnamed> {
  int x = 0;
  static void Describe(FieldList<Unnamed>& f) { f.Add("x", &Unnamed::x); }
};

class DataAssetTest : public AssetFixture {
 protected:
  // GameBook needs this to have a name at all. Both entries also tell the registry tests which
  // files are expected in the data folder.
  DataAssetTest() {
    DataAssetRegistry::Register<GameBook>("GameBook");
    DataAssetRegistry::Register<CoinConfig>("Coins");
  }

  // Every log line written while `fn` runs.
  template <class Fn>
  static std::vector<LogLine> LogOf(Fn&& fn) {
    std::vector<LogLine> lines;
    // The listener writes into a local vector, so it has to be removed before this function
    // returns.
    int id = Log::AddListener([&](const LogLine& l) { lines.push_back(l); });
    fn();
    Log::RemoveListener(id);
    return lines;
  }
};

// Follows one asset through load, cache and reload. The file changes halfway, which makes a cached
// answer differ from a fresh read.
TEST_F(DataAssetTest, InstanceLoadsByNameOnceAndReloadsAfterUnload) {
  Write("data/GameBook.json", R"({"title": "Spring", "levels": [{"stackRequire": 4}, {"speed": 2.5}]})");
  const GameBook* book = GameBook::Instance();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->title, "Spring");
  EXPECT_EQ(book->lives, 3);
  ASSERT_EQ(book->levels.size(), 2u);
  EXPECT_EQ(book->levels[0].stackRequire, 4);
  // Each list element starts from the LevelSpec defaults and not from the element before it: the
  // second entry gives just a speed, so stackRequire is 10 and not 4.
  EXPECT_EQ(book->levels[1].stackRequire, 10);
  EXPECT_FLOAT_EQ(book->levels[1].speed, 2.5f);
  EXPECT_EQ(book->assetName(), "GameBook");

  Write("data/GameBook.json", R"({"title": "Summer"})");
  EXPECT_EQ(GameBook::Instance(), book) << "cached: the file is read once";
  EXPECT_EQ(GameBook::Instance()->title, "Spring");

  // Drops the cached copy, so the next Instance() reads the file again. The pointer in book is not
  // used after this.
  GameBook::Unload("GameBook");
  ASSERT_NE(GameBook::Instance(), nullptr);
  EXPECT_EQ(GameBook::Instance()->title, "Summer");
}

// The cache belongs to an engine. The outer engine holds a loaded GameBook and an installed
// CoinConfig, and the inner one must see neither.
TEST_F(DataAssetTest, AFreshEngineReadsTheFilesAgainAndSeesNothingTheLastOneInstalled) {
  Write("data/GameBook.json", R"({"title": "Spring"})");
  const GameBook* outer = GameBook::Instance();
  ASSERT_NE(outer, nullptr);
  auto installed = std::make_unique<CoinConfig>();
  installed->value = 7;
  CoinConfig::Install("Coins", std::move(installed));
  // Changing the file while the outer engine has "Spring" cached shows which copy each engine
  // answers with.
  Write("data/GameBook.json", R"({"title": "Summer"})");
  {
    Engine fresh;
    ASSERT_NE(GameBook::Instance(), nullptr);
    EXPECT_EQ(GameBook::Instance()->title, "Summer") << "a fresh engine reads the file";
    EXPECT_FALSE(CoinConfig::IsCached("Coins")) << "nor does it see what the other engine installed";
  }
  EXPECT_EQ(GameBook::Instance(), outer) << "the first engine keeps its own copy";
  EXPECT_EQ(CoinConfig::Get("Coins")->value, 7);
}

// A plain TEST and not a fixture test, since the fixture creates an engine and this case is about
// installing while none is running.
TEST(DataAssetProcessTest, WhatIsInstalledWithNoEngineRunningHoldsForEveryEngineThatHasNoOwn) {
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  auto coins = std::make_unique<CoinConfig>();
  coins->value = 9;
  const CoinConfig* shared = CoinConfig::Install("Coins", std::move(coins));
  // Two engines one after the other: the first must not take the shared asset with it when it is
  // destroyed.
  for (int i = 0; i < 2; ++i) {
    Engine engine;
    EXPECT_EQ(CoinConfig::Get("Coins"), shared);
  }
  {
    Engine engine;
    auto own = std::make_unique<CoinConfig>();
    own->value = 3;
    // Installed while an engine runs, so it belongs to that engine and hides the shared asset for
    // as long as the engine lives.
    CoinConfig::Install("Coins", std::move(own));
    EXPECT_EQ(CoinConfig::Get("Coins")->value, 3);
  }
  // The engine's own copy, with value 3, has gone with it, and the shared one, with value 9,
  // answers again.
  EXPECT_EQ(CoinConfig::Get("Coins"), shared);
  // Nothing else removes an asset installed without an engine, so leaving it would let later tests
  // in this process find it.
  CoinConfig::Unload("Coins");
  EXPECT_FALSE(CoinConfig::IsCached("Coins"));
}

TEST_F(DataAssetTest, AMissingFileGivesNullAndIsReportedOnce) {
  std::vector<LogLine> first = LogOf([] { EXPECT_EQ(GameBook::Instance(), nullptr); });
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].level, LogLevel::Error);
  // The message has to carry the full path, so that a reader can see which folder was searched.
  EXPECT_NE(first[0].text.find((root() / "data" / "GameBook.json").string()), std::string::npos) << first[0].text;
  EXPECT_NE(first[0].text.find("file not found"), std::string::npos);

  // The failed lookup is remembered: the second call still gives null but logs nothing.
  std::vector<LogLine> again = LogOf([] { EXPECT_EQ(GameBook::Instance(), nullptr); });
  EXPECT_TRUE(again.empty()) << "a game that polls for an optional asset must not flood the log";

  Write("data/GameBook.json", R"({"lives": 5})");
  // Unload also forgets a remembered miss, so the file written just above is found.
  GameBook::Unload("GameBook");
  ASSERT_NE(GameBook::Instance(), nullptr);
  EXPECT_EQ(GameBook::Instance()->lives, 5);
}

// One broken file and the single issue it must give. The message is matched as a part of the
// reported text, the pointer in full.
struct DamagedCase {
  const char* name;
  const char* text;
  const char* pointer;
  const char* message;
  const char* title;  // what "title" holds afterwards: the damage costs only the bad value
};

TEST_F(DataAssetTest, ADamagedFileGivesTheDefaultsPlusWhatLoaded) {
  const DamagedCase cases[] = {
      {"wrong type deep in a list", R"({"title": "T", "levels": [{}, {}, {}, {"stackRequire": "ten", "speed": 3}]})",
       "/levels/3/stackRequire", "expected a whole number, got a string (\"ten\")", "T"},
      {"unknown enum name", R"({"title": "T", "levels": [{"difficulty": "Nightmare"}]})", "/levels/0/difficulty",
       "unknown Difficulty \"Nightmare\"; expected one of: Easy, Hard", "T"},
      {"bad syntax", "{\n  \"title\": \"T\",\n  \"lives\": 4,,\n}", "", "bad JSON at line 3, column 14", "Untitled"},
      {"empty file", "", "", "bad JSON at line 1, column 1", "Untitled"},
      {"not an object", R"(["title", "T"])", "", "expected an object, got an array of 2", "Untitled"},
  };
  const std::string file = (root() / "data" / "GameBook.json").string();
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Write("data/GameBook.json", c.text);
    LoadReport report;
    // Load returns a fresh object and does not go through the cache, so the loop can rewrite the
    // same file without calling Unload.
    std::unique_ptr<GameBook> book = GameBook::Load("GameBook", report);
    ASSERT_NE(book, nullptr) << "a damaged file still gives a usable asset";
    EXPECT_EQ(book->title, c.title);
    EXPECT_EQ(book->lives, 3);
    // Exactly one error: a bad value must not set off further complaints about the list or record
    // around it.
    ASSERT_EQ(report.errorCount(), 1);
    const LoadIssue& issue = report.issues()[0];
    EXPECT_EQ(issue.file, file);
    EXPECT_EQ(issue.pointer, c.pointer);
    EXPECT_NE(issue.message.find(c.message), std::string::npos) << issue.message;
  }
}

TEST_F(DataAssetTest, TheBadValueOfAListElementLeavesItsNeighboursLoaded) {
  Write("data/GameBook.json",
        R"({"levels": [{"stackRequire": 1}, {"stackRequire": "x", "speed": 9}, {"stackRequire": 3}]})");
  LoadReport report;
  auto book = GameBook::Load("GameBook", report);
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->levels.size(), 3u);
  EXPECT_EQ(book->levels[0].stackRequire, 1);
  // Only the bad member falls back to its default. The speed of 9 in the same element is kept, and
  // so are the elements on either side.
  EXPECT_EQ(book->levels[1].stackRequire, 10);
  EXPECT_FLOAT_EQ(book->levels[1].speed, 9);
  EXPECT_EQ(book->levels[2].stackRequire, 3);
}

// The file is found as Coins.json and not CoinConfig.json, since kAssetName takes the place of the
// type's name.
TEST_F(DataAssetTest, AnAssetCanDeclareItsOwnFileName) {
  Write("data/Coins.json", R"({"value": 7})");
  ASSERT_NE(CoinConfig::Instance(), nullptr);
  EXPECT_EQ(CoinConfig::Instance()->value, 7);
  EXPECT_EQ(CoinConfig::Instance()->assetName(), "Coins");
}

// With neither kAssetName nor a registration there is no path to build, so the call gives null and
// one log line that names the type.
TEST_F(DataAssetTest, AnAssetWithNoNameIsAnErrorNotACrash) {
  std::vector<LogLine> lines = LogOf([] { EXPECT_EQ(Unnamed::Instance(), nullptr); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Unnamed has no asset name"), std::string::npos) << lines[0].text;
}

TEST_F(DataAssetTest, AssetReferencesResolveByNameWhenFollowed) {
  Write("data/GameBook.json", R"({"title": "Linked"})");
  // A reference is written in JSON as the plain name of the other asset.
  Write("data/Coins.json", R"({"book": "GameBook"})");
  const CoinConfig* coins = CoinConfig::Instance();
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(GameBook::IsCached("GameBook")) << "naming an asset does not load it";
  ASSERT_NE(coins->book.Get(), nullptr);
  EXPECT_EQ(coins->book->title, "Linked");
  EXPECT_EQ(coins->book.Get(), GameBook::Instance()) << "the reference shares the cached asset";

  // The misspelt name has no file. Loading CoinConfig looks for the target's file and reports it
  // at the reference, yet the rest of the asset is still returned.
  Write("data/Coins.json", R"({"book": "GameBok"})");
  LoadReport report;
  auto broken = CoinConfig::Load("Coins", report);
  ASSERT_NE(broken, nullptr);
  const LoadIssue* issue = At(report, "/book");
  ASSERT_NE(issue, nullptr) << "a reference to a missing asset is caught when the file loads, not when followed";
  EXPECT_NE(issue->message.find("no data asset \"GameBok\""), std::string::npos) << issue->message;
  // The name is kept as written even though nothing answers to it, and following the reference
  // gives null.
  EXPECT_EQ(broken->book.name(), "GameBok");
  EXPECT_EQ(broken->book.Get(), nullptr);
}

// Covers three states at once: a registered asset with a bad value, a registered asset that is
// fine, and a file that no registered asset claims.
TEST_F(DataAssetTest, TheRegistryValidatesEveryAssetAndFlagsStrayFiles) {
  Write("data/GameBook.json", R"({"lives": "many"})");
  Write("data/Coins.json", R"({"value": 2})");
  Write("data/GameBok.json", R"({})");

  LoadReport report;
  EXPECT_FALSE(DataAssetRegistry::ValidateAll(report));
  // The stray file does not count here, being a warning. The one error is the text given for
  // "lives".
  EXPECT_EQ(report.errorCount(), 1);
  const LoadIssue* bad = At(report, "/lives");
  ASSERT_NE(bad, nullptr);
  EXPECT_EQ(bad->file, (root() / "data" / "GameBook.json").string());
  // The stray file's issue is found by its file name, so the loop goes through the whole report
  // and the flag proves that it was there.
  bool sawStray = false;
  for (const LoadIssue& i : report.issues()) {
    if (i.file.find("GameBok.json") != std::string::npos) {
      sawStray = true;
      EXPECT_EQ(i.severity, LoadSeverity::Warning);
      EXPECT_NE(i.message.find("did you mean \"GameBook\"?"), std::string::npos) << i.message;
    }
  }
  EXPECT_TRUE(sawStray);
  EXPECT_FALSE(GameBook::IsCached("GameBook")) << "validation reads fresh copies and leaves the cache alone";

  Write("data/GameBook.json", R"({"lives": 4})");
  // Reports add up over calls, so each check below starts with an empty one.
  LoadReport clean;
  EXPECT_TRUE(DataAssetRegistry::Validate("GameBook", clean));
  EXPECT_TRUE(clean.issues().empty());
  LoadReport unknown;
  EXPECT_FALSE(DataAssetRegistry::Validate("Nothing", unknown));
  EXPECT_EQ(unknown.errorCount(), 1);

  // The dump is made from the loaded asset and not from the file's text, which is why it has a
  // title the file never gives.
  std::optional<nlohmann::json> dump = DataAssetRegistry::Dump("GameBook");
  ASSERT_TRUE(dump.has_value());
  EXPECT_EQ((*dump)["lives"], 4);
  EXPECT_EQ((*dump)["title"], "Untitled") << "a dump shows defaults too";
}

TEST_F(DataAssetTest, InstalledAssetsStandInForFiles) {
  auto book = std::make_unique<GameBook>();
  book->title = "Injected";
  // Ownership passes to the cache, and the returned raw pointer is how the test recognises the
  // asset later. No file exists here, so Instance() can only be answered from the cache.
  const GameBook* installed = GameBook::Install("GameBook", std::move(book));
  EXPECT_EQ(GameBook::Instance(), installed);
  EXPECT_EQ(GameBook::Instance()->title, "Injected");
}

TEST_F(DataAssetTest, TheAssetsFolderComesFromTheEnvironmentThenTheAppThenTheSourceTree) {
  EXPECT_EQ(Assets::Root(), root());
  EXPECT_EQ(Assets::Path("data/GameBook.json"), root() / "data" / "GameBook.json");
  // The variable wins over the root the fixture set with SetRoot.
  setenv(Assets::kRootVariable, "/opt/brindlewick/assets", 1);
  EXPECT_EQ(Assets::Root(), std::filesystem::path("/opt/brindlewick/assets"));
  // Must be undone here: the fixture's destructor restores a value saved earlier but does not
  // clear one set by the test, so it would stay set for later tests.
  unsetenv(Assets::kRootVariable);
  // An empty root withdraws the app's choice, which leaves the source tree as the last resort.
  Assets::SetRoot({});
  EXPECT_EQ(Assets::Root(), std::filesystem::path(BW_SOURCE_DIR) / "assets");
}

}  // namespace
}  // namespace engine::test
