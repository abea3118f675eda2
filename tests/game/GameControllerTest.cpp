#include "engine/app/BuildFlags.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/GameAssets.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/GamePrefs.h"
#include "game/PrefabResources.h"
#include "game/VersionConfig.h"
#include "tests/game/PrefsFixture.h"
#include "world/EnvironmentController.h"

namespace {

using engine::GameObject;

// A catalogue of `normal` and `bonus` levels on one small map, the shipped level-root template and a
// fixed "today".
class GameControllerTest : public game::test::PrefsFixture {
 protected:
  GameControllerTest() {
    GameAssets::Register();
    engine::TemplateRegistry::Register(engine::Template::FromJson(
        "TestMap", nlohmann::json::parse(R"({"name": "Map", "components": [{"type": "LevelMap"}]})")));
    auto stack = std::make_unique<StackConfigItem>();
    stack->positions = {{0, 0}, {0, 1}, {0, 2}};
    StackConfigItem::Install("TestStack", std::move(stack));
    auto book = std::make_unique<GameBook>();
    for (int i = 0; i < 10; ++i) book->levels.push_back(MakeLevel("N" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) book->bonusLevels.push_back(MakeLevel("B" + std::to_string(i)));
    GameBook::Install("GameBook", std::move(book));
    engine::LocalClock::Set({2026, 12, 23, 9, 0, 0});
    GamePrefs::SetLastOpenAppVersion(engine::BuildFlags::Version());  // no version change unless a test says so
  }
  ~GameControllerTest() override {
    engine::LocalClock::UseSystem();
    GameBook::UnloadAll();
    Level::UnloadAll();
    VersionConfig::UnloadAll();
  }

  static engine::AssetRef<Level> MakeLevel(const std::string& name) {
    auto level = std::make_unique<Level>();
    level->map = "TestMap";
    level->stackConfigItem = engine::AssetRef<StackConfigItem>("TestStack");
    Level::Install(name, std::move(level));
    return engine::AssetRef<Level>(name);
  }

  // The game scene's controller after its first frame (Start has played the latest level).
  GameController* StartGame() {
    GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
    engine_.Frame(1.0 / 60);
    return gc;
  }

  // Wins the current level and moves on, as the win screen's continue does.
  static void WinAndContinue(GameController* gc) {
    gc->WinGame();
    gc->Play(PlayType::Next);
  }
};

TEST_F(GameControllerTest, AFirstStartPlaysLevelZeroAndTheSecondLevelPaysTheFirstDailyCoin) {
  GameController* gc = StartGame();
  ASSERT_TRUE(gc->activeRoot);
  EXPECT_EQ(gc->activeRoot->levelIndex, 0);
  EXPECT_EQ(gc->gameState, GameController::State::Playing);
  EXPECT_EQ(gc->dailyCoinReceived, 0) << "no daily coin before the first level is finished";
  EXPECT_EQ(GamePrefs::Coin(), 0);

  WinAndContinue(gc);
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 0);
  EXPECT_EQ(gc->activeRoot->levelIndex, 1);
  EXPECT_EQ(gc->dailyCoinReceived, 15);
  EXPECT_EQ(GamePrefs::Coin(), 15);
  EXPECT_EQ(GamePrefs::DailyCoinLastReceived(), GameController::DayNumber(engine::LocalClock::Now()));
}

TEST_F(GameControllerTest, TheDailyCoinPaysOncePerLocalDay) {
  GamePrefs::SetLastFinishedLevel(3);
  GamePrefs::SetDailyCoinLastReceived(GameController::DayNumber(engine::LocalClock::Now()) - 1);
  GameController* gc = StartGame();
  EXPECT_EQ(gc->dailyCoinReceived, 15);
  EXPECT_FALSE(gc->TryReceiveDailyCoin()) << "a second start on the same day pays nothing";
  EXPECT_EQ(gc->dailyCoinReceived, -1);
  EXPECT_EQ(GamePrefs::Coin(), 15);
  engine::LocalClock::Set({2026, 12, 24, 0, 0, 5});  // just past midnight
  EXPECT_TRUE(gc->TryReceiveDailyCoin());
  EXPECT_FALSE(gc->TryReceiveDailyCoin());
  EXPECT_EQ(GamePrefs::Coin(), 30);
}

TEST_F(GameControllerTest, TheFirstBonusLevelComesAfterFiveWinsAndThenEverySix) {
  GameController* gc = StartGame();
  std::vector<int> bonusAfter;
  int normalWins = 0;
  for (int round = 0; round < 14; ++round) {
    if (gc->activeRoot->levelType == LevelType::Bonus) {
      bonusAfter.push_back(normalWins);
      normalWins = 0;
      EXPECT_EQ(GamePrefs::BonusLevelProgress(), 0.0f) << "starting a bonus level resets the progress";
    } else {
      ++normalWins;
    }
    WinAndContinue(gc);
  }
  EXPECT_EQ(bonusAfter, (std::vector<int>{5, 6}));
  EXPECT_EQ(GamePrefs::LastFinishedBonusLevel(), 1);
}

TEST_F(GameControllerTest, RestartAtFullBonusProgressStillPlaysTheNormalLevel) {
  GamePrefs::SetLastFinishedLevel(4);
  GamePrefs::SetBonusLevelProgress(1.0f);
  GameController* gc = StartGame();
  EXPECT_EQ(gc->activeRoot->levelType, LevelType::Bonus) << "Latest plays the due bonus level";
  gc->Play(PlayType::Restart);
  EXPECT_EQ(gc->activeRoot->levelType, LevelType::Normal);
  EXPECT_EQ(gc->activeRoot->levelIndex, 4) << "restart from a bonus level replays the last finished normal level";
}

TEST_F(GameControllerTest, EachLevelStartSetsTheGravityOfItsType) {
  GameObject::Create("Environment")->AddComponent<EnvironmentController>();
  GamePrefs::SetLastFinishedLevel(4);
  GamePrefs::SetBonusLevelProgress(1.0f);
  GameController* gc = StartGame();
  ASSERT_EQ(gc->activeRoot->levelType, LevelType::Bonus);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -2.75f);
  gc->Play(PlayType::Restart);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -5.75f);
}

TEST_F(GameControllerTest, ANewVersionCapsProgressAndAnUnchangedOneChangesNothing) {
  auto config = std::make_unique<VersionConfig>();
  config->levels = {{{"0.0.1"}, 20}, {{"0.1"}, 10}};
  VersionConfig::Install("VersionConfig", std::move(config));
  GamePrefs::SetLastOpenAppVersion("0.0");
  GamePrefs::SetLastFinishedLevel(15);
  GamePrefs::SetLastPlayedLevel(15);
  GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
  gc->VersionCheck();
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 9);
  EXPECT_EQ(GamePrefs::LastPlayedLevel(), 10);
  EXPECT_EQ(GamePrefs::LastOpenAppVersion(), engine::BuildFlags::Version());
  GamePrefs::SetLastFinishedLevel(15);
  gc->VersionCheck();
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 15);
}

TEST_F(GameControllerTest, AMissingLevelIsSkippedAndTheCurrentOneStays) {
  GameController* gc = StartGame();
  LevelRoot* root = gc->activeRoot.Get();
  GameBook::Install("GameBook", std::make_unique<GameBook>());  // an empty catalogue
  gc->Play(3, LevelType::Normal);
  EXPECT_EQ(gc->activeRoot.Get(), root);
  EXPECT_EQ(gc->gameState, GameController::State::Init);
  bool logged = false;
  for (const auto& line : engine::Log::RunLog()) logged |= line.text == "LEVEL IS NULL. Skipping...";
  EXPECT_TRUE(logged);
}

}  // namespace
