/*
 * Plays the game through its controller on engine frames and checks what a player ends up with:
 * the level shown, coins, stored progress, unlocked items, open popups. A case usually stores the
 * progress it needs first, then builds the screens if it wants them, and creates the controller
 * last, since the first frame uses both. After that it calls the controller, its flow, its checks
 * or a popup and lets time pass by running frames of 1/60 s. Cases that loop over variants build a
 * local engine each time and run frames on it, because the fixture's helpers drive another.
 */
#include <algorithm>

#include "boot/GameAssets.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/app/ScriptCommands.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/ContentManager.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/GamePrefs.h"
#include "game/PrefabResources.h"
#include "game/VersionConfig.h"
#include "services/AdsCore.h"
#include "services/GameSettings.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopAdMediation.h"
#include "services/backends/DesktopAdOverlay.h"
#include "tests/game/PrefsFixture.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/GameScreens.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/ObjectivePopup.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"
#include "world/EnvironmentController.h"

namespace {

using engine::GameObject;

// A catalogue of `normal` and `bonus` levels on one small map, the shipped level-root template, a bare
// cheerleader (no rig: she is ready to begin the frame after she spawns, and a tap only marks her begun) and
// a fixed "today".
class GameControllerTest : public game::test::PrefsFixture {
 protected:
  // Shipped assets are registered before the test ones, because InstallTestAssets copies whatever
  // prefab list is present and swaps one entry in it. Clearing the log comes last, so lines
  // written during this setup do not reach the cases that count log lines.
  GameControllerTest() {
    GameAssets::Register();
    InstallTestAssets();
    engine::LocalClock::Set({2026, 12, 23, 9, 0, 0});
    GamePrefs::SetLastOpenAppVersion(engine::BuildFlags::Version());  // no version change unless a test says so
    engine::Log::ClearRunLog();
  }
  // The clock is set through a static call and outlives the fixture; without this reset, later
  // tests in the same process would keep the fixed day.
  ~GameControllerTest() override { engine::LocalClock::UseSystem(); }

  // The test catalogue, stack and prefabs, installed in the current engine (a case with an engine of its
  // own installs them again: assets belong to the engine).
  static void InstallTestAssets() {
    engine::TemplateRegistry::Register(engine::Template::FromJson(
        "TestMap", nlohmann::json::parse(R"({"name": "Map", "components": [{"type": "LevelMap"}]})")));
    auto stack = std::make_unique<StackConfigItem>();
    // Three slots make the numbers in the cases work: two stacked cheerleaders leave one slot
    // open, a third fills the stack and wins the level.
    stack->positions = {{0, 0}, {0, 1}, {0, 2}};
    StackConfigItem::Install("TestStack", std::move(stack));
    auto book = std::make_unique<GameBook>();
    for (int i = 0; i < 10; ++i) book->levels.push_back(MakeLevel("N" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) book->bonusLevels.push_back(MakeLevel("B" + std::to_string(i)));
    GameBook::Install("GameBook", std::move(book));
    engine::TemplateRegistry::Register(engine::Template::FromJson(
        "TestCheer", nlohmann::json::parse(R"({"name": "Cheer", "components": [{"type": "Cheerleader"}]})")));
    // The present list is copied rather than started afresh, so every entry but the cheerleader
    // stays as it was. An engine with no list installed gets a default one.
    const PrefabResources* shipped = PrefabResources::Instance();
    auto prefabs = shipped ? std::make_unique<PrefabResources>(*shipped) : std::make_unique<PrefabResources>();
    prefabs->cheerleaderPrefab = "TestCheer";
    PrefabResources::Install("PrefabResources", std::move(prefabs));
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
    // Start runs inside the first frame, so the level exists only after the Frame call. This
    // helper runs the fixture's engine; cases with a local engine repeat the two steps themselves.
    GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
    engine_.Frame(1.0 / 60);
    return gc;
  }

  // Wins the current level and moves on, as the win screen's continue does.
  static void WinAndContinue(GameController* gc) {
    gc->flow().WinGame();
    gc->Play(PlayType::Next);
  }

  // The game scene's screens and popups, closed, and the controller that switches them. Build it before
  // StartGame so the start checks find it.
  struct Ui {
    GameUI* hud = nullptr;
    GameWonUI* won = nullptr;
    ShopUI* shop = nullptr;
    SkipPopup* skip = nullptr;
    DailyCoinPopup* dailyCoin = nullptr;
    ObjectivePopup* objective = nullptr;
    AskNotiPopup* askNoti = nullptr;
  };
  // Builds the screens, then the popups, then the controller that is pointed at the screens' root.
  // The notification question is optional because an unanswered one opens on the first start, an
  // extra popup in cases about something else.
  Ui MakeUi(bool withAskNoti = false) {
    GameScreens::Register();
    Ui ui;
    GameObject* screens = GameObject::Create("Screens");
    ui.hud = Screen<GameUI>(*screens, "GameUI");
    ui.won = Screen<GameWonUI>(*screens, "GameWonUI");
    Screen<GameWonBonusUI>(*screens, "GameWonBonusUI");
    ui.shop = Screen<ShopUI>(*screens, "ShopUI");
    GameObject* popups = GameObject::Create("Popups");
    ui.skip = Popup<SkipPopup>(*popups, "Skip");
    ui.dailyCoin = Popup<DailyCoinPopup>(*popups, "DailyCoin");
    ui.objective = Popup<ObjectivePopup>(*popups, "Objective");
    if (withAskNoti) ui.askNoti = Popup<AskNotiPopup>(*popups, "AskNoti");
    popups->AddComponent<QuorvinExtra::PopupManager>();
    GameObject* controller = GameObject::Create("UI");
    // The object stays inactive until uiRoot is assigned, so the controller is not activated
    // without the root it works on.
    controller->SetActive(false);
    controller->AddComponent<UIController>()->uiRoot = &screens->transform();
    controller->SetActive(true);
    return ui;
  }
  template <class T>
  static T* Screen(GameObject& root, const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetParent(&root.transform());
    T* screen = g->AddComponent<T>();
    g->SetActive(false);
    return screen;
  }
  template <class T>
  static T* Popup(GameObject& manager, const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetParent(&manager.transform());
    return g->AddComponent<T>();
  }

  // Half a frame is added before the cast so that the count rounds to the nearest frame instead of
  // losing one when the product falls just short: 0.2 s gives 12.5, cut to 12 frames, and 1.8 s
  // gives 108.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine_.Frame(1.0 / 60);
  }

  // The current cheerleader once her spawn lets a tap start her run.
  static Cheerleader* ReadyCheer(GameController* gc) {
    Cheerleader* c = gc->flow().activeRoot() ? gc->flow().activeRoot()->currentCheerleader.Get() : nullptr;
    return c && c->isReadyToBegin() ? c : nullptr;
  }
  // Runs no frame if she is ready already and gives up after 600 frames, 10 s of game time. The
  // result is then null, so callers assert on it before tapping.
  Cheerleader* WaitForReadyCheer(GameController* gc) {
    for (int i = 0; i < 600 && !ReadyCheer(gc); ++i) engine_.Frame(1.0 / 60);
    return ReadyCheer(gc);
  }

  // Counts lines, not occurrences, over the whole run log. A case that loops without clearing the
  // log has to compare with a count taken earlier.
  static int LogLinesContaining(const std::string& text) {
    const auto& log = engine::Log::RunLog();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; }));
  }
};

// The daily check leaves one of three results: 0 while no level is finished, the amount when it
// pays, and -1 when today's coin has already been paid.
TEST_F(GameControllerTest, AFirstStartPlaysLevelZeroAndTheSecondLevelPaysTheFirstDailyCoin) {
  GameController* gc = StartGame();
  ASSERT_TRUE(gc->flow().activeRoot());
  EXPECT_EQ(gc->flow().activeRoot()->levelIndex, 0);
  EXPECT_EQ(gc->flow().state(), GameController::State::Playing);
  EXPECT_EQ(gc->checks().dailyCoinReceived(), 0) << "no daily coin before the first level is finished";
  EXPECT_EQ(GamePrefs::Coin(), 0);

  // Finishing level 0 makes the coin due, and it is paid by the time level 1 plays. The balance is
  // exactly 15, so the win and the move to the next level add nothing else here.
  WinAndContinue(gc);
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 0);
  EXPECT_EQ(gc->flow().activeRoot()->levelIndex, 1);
  EXPECT_EQ(gc->checks().dailyCoinReceived(), 15);
  EXPECT_EQ(GamePrefs::Coin(), 15);
  EXPECT_EQ(GamePrefs::DailyCoinLastReceived(), StartChecks::DayNumber(engine::LocalClock::Now()));
}

TEST_F(GameControllerTest, TheDailyCoinPaysOncePerLocalDay) {
  GamePrefs::SetLastFinishedLevel(3);
  GamePrefs::SetDailyCoinLastReceived(StartChecks::DayNumber(engine::LocalClock::Now()) - 1);
  GameController* gc = StartGame();
  EXPECT_EQ(gc->checks().dailyCoinReceived(), 15);
  gc->checks().TryReceiveDailyCoin();
  EXPECT_EQ(gc->checks().dailyCoinReceived(), -1) << "a second start on the same day pays nothing";
  EXPECT_EQ(GamePrefs::Coin(), 15);
  // Only 15 hours after the 9:00 start, so the payment follows the change of the local day and not
  // 24 elapsed hours. Of the four checks in this case two pay, which gives the 30 coins at the
  // end.
  engine::LocalClock::Set({2026, 12, 24, 0, 0, 5});  // just past midnight
  gc->checks().TryReceiveDailyCoin();
  EXPECT_EQ(gc->checks().dailyCoinReceived(), 15);
  gc->checks().TryReceiveDailyCoin();
  EXPECT_EQ(gc->checks().dailyCoinReceived(), -1);
  EXPECT_EQ(GamePrefs::Coin(), 30);
}

TEST_F(GameControllerTest, TheFirstBonusLevelComesAfterFiveWinsAndThenEverySix) {
  GameController* gc = StartGame();
  std::vector<int> bonusAfter;
  int normalWins = 0;
  // Each turn looks at the level being played, then wins it. Turns 0 to 4 are normal and turn 5 is
  // a bonus level, recording 5; turns 6 to 11 are normal and turn 12 records 6; turn 13 is normal
  // again and its count is not recorded.
  for (int round = 0; round < 14; ++round) {
    if (gc->flow().activeRoot()->levelType == LevelType::Bonus) {
      bonusAfter.push_back(normalWins);
      normalWins = 0;
      EXPECT_EQ(GamePrefs::BonusLevelProgress(), 0.0f) << "starting a bonus level resets the progress";
    } else {
      ++normalWins;
    }
    WinAndContinue(gc);
  }
  EXPECT_EQ(bonusAfter, (std::vector<int>{5, 6}));
  // Two bonus wins from the starting value -1 end at index 1.
  EXPECT_EQ(GamePrefs::LastFinishedBonusLevel(), 1);
}

TEST_F(GameControllerTest, RestartAtFullBonusProgressStillPlaysTheNormalLevel) {
  // The next normal level would be 5, so the 4 expected after the restart tells a replay from a
  // move forward.
  GamePrefs::SetLastFinishedLevel(4);
  GamePrefs::SetBonusLevelProgress(1.0f);
  GameController* gc = StartGame();
  EXPECT_EQ(gc->flow().activeRoot()->levelType, LevelType::Bonus) << "Latest plays the due bonus level";
  gc->Play(PlayType::Restart);
  EXPECT_EQ(gc->flow().activeRoot()->levelType, LevelType::Normal);
  EXPECT_EQ(gc->flow().activeRoot()->levelIndex, 4)
      << "restart from a bonus level replays the last finished normal level";
}

TEST_F(GameControllerTest, EachLevelStartSetsTheGravityOfItsType) {
  // Created before the controller, so that it is there for the first level start. That start plays
  // the bonus level and the restart a normal one, so one controller shows both values and that the
  // second replaces the first.
  GameObject::Create("Environment")->AddComponent<EnvironmentController>();
  GamePrefs::SetLastFinishedLevel(4);
  GamePrefs::SetBonusLevelProgress(1.0f);
  GameController* gc = StartGame();
  ASSERT_EQ(gc->flow().activeRoot()->levelType, LevelType::Bonus);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -2.75f);
  gc->Play(PlayType::Restart);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -5.75f);
}

TEST_F(GameControllerTest, ANewVersionCapsProgressAndAnUnchangedOneChangesNothing) {
  auto config = std::make_unique<VersionConfig>();
  // Each entry pairs version names with a number of levels. The expected values come from the
  // entry with 10: the finished level is capped at 9, the last index of ten levels, and the played
  // level at 10, the one after it.
  config->levels = {{{"0.0.1"}, 20}, {{"0.1"}, 10}};
  VersionConfig::Install("VersionConfig", std::move(config));
  GamePrefs::SetLastOpenAppVersion("0.0");
  GamePrefs::SetLastFinishedLevel(15);
  GamePrefs::SetLastPlayedLevel(15);
  // No frame runs here, so Start plays no level and the changes to the progress come from
  // VersionCheck alone.
  GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
  gc->checks().VersionCheck();
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 9);
  EXPECT_EQ(GamePrefs::LastPlayedLevel(), 10);
  EXPECT_EQ(GamePrefs::LastOpenAppVersion(), engine::BuildFlags::Version());
  // The first check stored the current version, so the second finds no change and must leave the
  // 15 alone. Capping again would take away progress made in this version.
  GamePrefs::SetLastFinishedLevel(15);
  gc->checks().VersionCheck();
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), 15);
}

TEST_F(GameControllerTest, AMissingLevelIsSkippedAndTheCurrentOneStays) {
  GameController* gc = StartGame();
  LevelRoot* root = gc->flow().activeRoot();
  GameBook::Install("GameBook", std::make_unique<GameBook>());  // an empty catalogue
  gc->Play(3, LevelType::Normal);
  EXPECT_EQ(gc->flow().activeRoot(), root);
  // The old root survives, but the refused start leaves the state at Init rather than back at
  // Playing.
  EXPECT_EQ(gc->flow().state(), GameController::State::Init);
  bool logged = false;
  for (const auto& line : engine::Log::RunLog()) logged |= line.text == "LEVEL IS NULL. Skipping...";
  EXPECT_TRUE(logged);
}

TEST_F(GameControllerTest, ReachingTheSecondLevelShowsTheFirstDailyCoinAsAWelcome) {
  Ui ui = MakeUi();
  GameController* gc = StartGame();
  EXPECT_FALSE(ui.dailyCoin->IsActive()) << "nothing to pay before a level was finished";
  WinAndContinue(gc);
  ASSERT_TRUE(ui.dailyCoin->IsActive());
  EXPECT_EQ(ui.dailyCoin->coin, 15) << "the amount already added to the balance";
  EXPECT_EQ(ui.dailyCoin->titleTextStr, "WELCOME!");
}

TEST_F(GameControllerTest, TheNotificationQuestionIsAskedOnceAndItsAnswerBecomesTheSetting) {
  Ui ui = MakeUi(/*withAskNoti=*/true);
  GameController* gc = StartGame();
  ASSERT_TRUE(ui.askNoti->IsActive()) << "never asked: the first start asks";
  ui.askNoti->OnNoPressed();
  Seconds(0.2);
  EXPECT_FALSE(ui.askNoti->IsActive());
  EXPECT_TRUE(GamePrefs::AskedNoti());
  EXPECT_FALSE(QuorvinExtra::GameSettings::Notifications());
  EXPECT_EQ(LogLinesContaining("Noti settings: False"), 1);
  gc->checks().NotiCheck();
  EXPECT_FALSE(ui.askNoti->IsActive()) << "an answered question is not asked again";
}

TEST_F(GameControllerTest, WithoutAPopupToAskWithTheQuestionStaysOpen) {
  // No popups are built, so nobody could have answered. Marking the question as asked here would
  // keep a later start from ever showing it.
  StartGame();
  EXPECT_FALSE(GamePrefs::AskedNoti());
}

// What a crash leads to, 1.75 s of game time later.
struct CrashCase {
  const char* name;
  int lastFinished;  // the crash happens in level lastFinished + 1
  bool withUi;
  bool skipShown;
};

TEST_F(GameControllerTest, ACrashRetriesOrOffersTheSkipAfterTheDecisionDelay) {
  const CrashCase cases[] = {
      {"first level, skip popup available", -1, true, false},
      {"later level, no popup can be shown", 1, false, false},
      {"later level, skip popup", 1, true, true},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;  // a fresh world per case
    InstallTestAssets();
    GamePrefs::SetLastFinishedLevel(c.lastFinished);
    GamePrefs::SetAskedNoti(true);
    Ui ui = c.withUi ? MakeUi() : Ui{};
    GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
    engine.Frame(1.0 / 60);
    // The start may have opened the daily coin popup; it is dismissed so that it is not up when
    // the crash is decided.
    if (ui.dailyCoin) ui.dailyCoin->InitClose();
    ASSERT_TRUE(gc->flow().activeRoot());
    const int index = gc->flow().activeRoot()->levelIndex;
    Cheerleader* cheer = gc->flow().activeRoot()->currentCheerleader.Get();
    ASSERT_NE(cheer, nullptr);
    // A retry keeps the level index, so the start time is what tells a replayed level from one
    // that simply went on.
    const float started = gc->flow().levelStartTime();

    gc->flow().OnCheerCrashed(*cheer);
    EXPECT_EQ(gc->flow().state(), GameController::State::Ended);
    // 102 frames are 1.70 s and six more make 1.80 s. The checks sit on either side of the 105th
    // frame, where 1.75 s is reached, so they do not depend on the exact frame.
    for (int i = 0; i < 102; ++i) engine.Frame(1.0 / 60);  // 1.70 s
    EXPECT_EQ(gc->flow().levelStartTime(), started) << "nothing happens before 1.75 s";
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);  // 1.80 s
    if (c.skipShown) {
      EXPECT_TRUE(ui.skip->IsActive());
      EXPECT_EQ(gc->flow().levelStartTime(), started) << "the level waits for the skip popup";
      // Declining the offer leads to the same retry as having no popup; the 12 frames after it
      // give that 0.2 s to happen.
      ui.skip->OnAdsSkipped();
      for (int i = 0; i < 12; ++i) engine.Frame(1.0 / 60);
    } else if (ui.skip) {
      EXPECT_FALSE(ui.skip->IsActive()) << "the first level is always retried";
    }
    EXPECT_GT(gc->flow().levelStartTime(), started) << "the level was played again";
    EXPECT_EQ(gc->flow().state(), GameController::State::Playing);
    EXPECT_EQ(gc->flow().activeRoot()->levelIndex, index) << "a retry replays the same level";
  }
}

TEST_F(GameControllerTest, AWatchedSkipAdPlaysTheLevelAgainBySkipping) {
  GamePrefs::SetLastFinishedLevel(1);
  GamePrefs::SetAskedNoti(true);
  Ui ui = MakeUi();
  GameController* gc = StartGame();
  ui.dailyCoin->InitClose();
  gc->flow().OnCheerCrashed(*gc->flow().activeRoot()->currentCheerleader);
  Seconds(1.8);
  ASSERT_TRUE(ui.skip->IsActive());
  ui.skip->OnAdsWatched();
  Seconds(0.2);
  ASSERT_EQ(gc->flow().state(), GameController::State::Playing);
  // Still index 2, the one after the finished level 1: a skip does not move on to level 3 but
  // plays this level with the stacking done for the player.
  EXPECT_EQ(gc->flow().activeRoot()->levelIndex, 2);
  EXPECT_TRUE(gc->flow().activeRoot()->isAutoStackAnimating) << "the skipped cheerleader is being stacked";
}

// The skip offer over the desktop ad network: watched to the end, closed early, or not filled.
TEST_F(GameControllerTest, TheSkipAdPlaysTheLevelBySkippingOnlyWhenWatchedToItsEnd) {
  struct Case {
    const char* name;
    float fill;
    double closeAfter;  // seconds of the ad watched before its close button is pressed; <0: never shown
    bool skipped;
  } cases[] = {
      {"watched to the end", 1, 5.1, true},
      {"closed early", 1, 2, false},
      {"no fill", 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    // Wiping comes before the Set calls, whose values it would otherwise erase, and keeps one
    // variant's progress and daily payment out of the next.
    engine::PlayerPrefs::DeleteAll();
    GamePrefs::SetLastFinishedLevel(1);
    GamePrefs::SetAskedNoti(true);
    QuorvinExtra::DesktopAdMediation::Settings settings;
    settings.fillRate = c.fill;
    // With no load time the overlay can be looked up right after the button press, with no frame
    // in between.
    settings.loadSeconds = 0;
    QuorvinExtra::PlatformServices::Current().SetAdMediation(
        std::make_unique<QuorvinExtra::DesktopAdMediation>(settings));
    QuorvinExtra::AdsCore::Init();
    Ui ui = MakeUi();
    GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
    // Same rounding as Seconds, but on the local engine: 5.1 s are 306 frames, and the first call,
    // with 1/60, runs exactly one, in which the controller starts.
    auto run = [&engine](double s) {
      for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Frame(1.0 / 60);
    };
    run(1.0 / 60);
    ui.dailyCoin->InitClose();
    gc->flow().OnCheerCrashed(*gc->flow().activeRoot()->currentCheerleader);
    run(1.8);
    ASSERT_TRUE(ui.skip->IsActive());
    // The log is not cleared between variants, so only the difference counts. The press is logged
    // once even when no ad comes.
    const int pressedBefore = LogLinesContaining("Rewarded ads pressed: skip");
    ui.skip->OnAdsPressed();
    auto* overlay = engine::FindObjectOfType<QuorvinExtra::DesktopAdOverlay>();
    if (c.closeAfter < 0) {
      EXPECT_EQ(overlay, nullptr);
      EXPECT_FALSE(ui.skip->pressedAds) << "no ad: the offer may be pressed again";
      EXPECT_TRUE(ui.skip->IsActive()) << "and stays open";
      ui.skip->OnAdsSkipped();  // the player declines
    } else {
      ASSERT_NE(overlay, nullptr);
      run(c.closeAfter);
      overlay->Close();
    }
    run(0.5);
    EXPECT_EQ(gc->flow().state(), GameController::State::Playing);
    // All three variants end with the level playing again, so the automatic stacking is what sets
    // a skip apart from a retry.
    EXPECT_EQ(gc->flow().activeRoot()->isAutoStackAnimating, c.skipped) << "stacked by the skip, or retried";
    EXPECT_EQ(QuorvinExtra::AdsCore::LastCompletedRewardTime() != 0, c.skipped);
    EXPECT_EQ(LogLinesContaining("Rewarded ads pressed: skip"), pressedBefore + 1);
  }
}

TEST_F(GameControllerTest, ASecondCrashReportInTheSameLevelIsIgnored) {
  GameController* gc = StartGame();
  Cheerleader* cheer = gc->flow().activeRoot()->currentCheerleader.Get();
  ASSERT_NE(cheer, nullptr);
  const float started = gc->flow().levelStartTime();
  gc->flow().OnCheerCrashed(*cheer);
  Seconds(1.0);
  gc->flow().OnCheerCrashed(*cheer);  // had it counted, the decision would move to 2.75 s
  // Now 1.8 s after the first report but only 0.8 s after the second, so a restart seen here must
  // have been timed from the first.
  Seconds(0.8);
  EXPECT_GT(gc->flow().levelStartTime(), started) << "restarted 1.75 s after the first report";
  EXPECT_EQ(LogLinesContaining("LOST"), 1);
}

TEST_F(GameControllerTest, ContinueStartsTheNextRoundWhileASlotIsLeftAndWinsOnAFullStack) {
  for (const int stacked : {2, 3}) {
    SCOPED_TRACE(stacked);
    engine::Engine engine;
    InstallTestAssets();
    GamePrefs::SetLastFinishedLevel(-1);
    GamePrefs::SetLastPlayedStacked({});  // the previous case's checkpoint
    Ui ui = MakeUi();
    GameController* gc = GameObject::Create("Game")->AddComponent<GameController>();
    engine.Frame(1.0 / 60);
    LevelRoot* root = gc->flow().activeRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->level->maxStackCount(), 3);
    for (int i = 0; i < stacked; ++i) {
      // The level has spawned the first cheerleader itself; the others are spawned by hand because
      // no round passes between them. OnCheerStacked is called directly, so nobody has to run.
      Cheerleader* cheer = i == 0 ? root->currentCheerleader.Get() : root->SpawnCheerleader(engine::Vec3(0));
      ASSERT_NE(cheer, nullptr);
      root->OnCheerStacked(*cheer);
    }
    ASSERT_EQ(root->stack().stackedCount(), stacked);
    Cheerleader* before = root->currentCheerleader.Get();

    gc->OnContinuePressed();
    if (stacked < 3) {
      EXPECT_NE(root->currentCheerleader.Get(), before) << "the next round's cheerleader";
      EXPECT_EQ(gc->flow().state(), GameController::State::Playing);
      EXPECT_EQ(GamePrefs::LastFinishedLevel(), -1);
    } else {
      EXPECT_EQ(gc->flow().state(), GameController::State::Ended);
      EXPECT_EQ(GamePrefs::LastFinishedLevel(), 0);
      EXPECT_FALSE(ui.hud->IsShown()) << "every screen hides for the win animation";
      // Taken after the first press, so whatever that win paid is included and only a second
      // payment would show.
      const int coins = GamePrefs::Coin();
      gc->OnContinuePressed();
      EXPECT_EQ(GamePrefs::Coin(), coins) << "a second press pays nothing";
      for (int i = 0; i < 174; ++i) engine.Frame(1.0 / 60);  // 2.9 s
      EXPECT_TRUE(ui.won->IsShown()) << "the win screen after the win animation";
    }
  }
}

TEST_F(GameControllerTest, TheShopTransitionsIgnoreTapsAndTheShopCannotCloseWhileOpening) {
  Ui ui = MakeUi();
  GameController* gc = StartGame();
  // She has to be ready before the shop opens; otherwise a tap could be ignored because of her
  // spawn, and the check on the closing transition would prove nothing.
  Cheerleader* cheer = WaitForReadyCheer(gc);
  ASSERT_NE(cheer, nullptr);

  gc->StartShopping();
  EXPECT_TRUE(ui.shop->IsShown());
  EXPECT_FALSE(ui.hud->IsShown());
  gc->StopShopping();
  EXPECT_TRUE(gc->shop().isShopping()) << "closing is refused while the shop opens";
  Seconds(0.7);
  EXPECT_FALSE(gc->shop().isShoppingTransition());

  gc->StopShopping();
  EXPECT_FALSE(gc->shop().isShopping());
  // The HUD is back as soon as closing begins, while taps are still held off until the transition
  // is over.
  EXPECT_TRUE(ui.hud->IsShown());
  gc->OnTap();
  EXPECT_FALSE(cheer->hasBegun()) << "a tap during the closing transition is ignored";
  Seconds(0.7);
  gc->OnTap();
  EXPECT_TRUE(cheer->hasBegun()) << "after the transition the tap starts her run";
}

TEST_F(GameControllerTest, TheFirstTapOfALaterLevelShowsTheObjectiveAndItsCloseStartsTheRun) {
  GamePrefs::SetLastFinishedLevel(0);
  GamePrefs::SetAskedNoti(true);
  Ui ui = MakeUi();
  GameController* gc = StartGame();
  ui.dailyCoin->InitClose();
  Cheerleader* cheer = WaitForReadyCheer(gc);
  ASSERT_NE(cheer, nullptr);
  gc->OnTap();
  EXPECT_TRUE(ui.objective->IsActive());
  EXPECT_FALSE(cheer->hasBegun());
  // No second tap follows: closing the popup carries on with the run that the first tap asked for.
  ui.objective->Close();
  Seconds(0.2);
  EXPECT_TRUE(gc->flow().activeRoot()->hasShownObjective);
  EXPECT_TRUE(cheer->hasBegun());
}

TEST_F(GameControllerTest, ThePlayerFacingOperationsAreScriptCommandsWhileTheControllerLives) {
  GameController* gc = StartGame();
  const std::vector<std::string> names = engine::ScriptCommands::Names();
  // A name with a colon carries a fixed argument, such as the play type, so each choice is a
  // command of its own.
  for (const char* n : {"OnContinuePressed", "Play:Latest", "Play:Next", "Play:Restart", "Play:Skip",
                        "OnX5CoinAdsWatched", "OnSkipAdsWatched", "StartShopping", "StopShopping", "DebugStack:Gold",
                        "DebugStack:Silver", "DebugStack:Bronze"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  }
  EXPECT_TRUE(engine::ScriptCommands::Invoke("StartShopping"));
  EXPECT_TRUE(gc->shop().isShopping());
  // The commands must go with the controller, or Invoke would still reach for an object that is
  // gone. DestroyImmediate needs no frame to pass, so the check can follow at once.
  engine::DestroyImmediate(&gc->gameObject());
  EXPECT_FALSE(engine::ScriptCommands::Invoke("StartShopping"));
}

TEST_F(GameControllerTest, OnlyTheFirstNormalLevelIsTheTutorialAndItEndsWithTheLevel) {
  auto* tutorial = GameObject::Create("Tutorial")->AddComponent<TutorialController>();
  GameController* gc = StartGame();
  Cheerleader* cheer = WaitForReadyCheer(gc);
  ASSERT_NE(cheer, nullptr);
  EXPECT_FALSE(tutorial->isOn) << "off until her run begins";
  gc->OnTap();
  EXPECT_TRUE(tutorial->isOn);
  gc->flow().OnCheerCrashed(*cheer);
  EXPECT_FALSE(tutorial->isOn) << "a lost tutorial level ends the tutorial too";

  // Index 0 again, but in the bonus list, so the index alone cannot decide that a level is the
  // tutorial.
  gc->Play(0, LevelType::Bonus);
  ASSERT_NE(WaitForReadyCheer(gc), nullptr);
  gc->OnTap();
  EXPECT_TRUE(gc->flow().activeRoot()->currentCheerleader->hasBegun());
  EXPECT_FALSE(tutorial->isOn) << "bonus level 0 is not the tutorial";
}

}  // namespace

namespace {

// The shipped catalogue's first unlock: the mint outfit, won with the first level.
const ContentItemBase* Mint() { return ContentManager::Instance()->Find("skin_mint"); }

TEST_F(GameControllerTest, ANormalWinUnlocksItsItemsAndTheNextLevelOpensTheShopOnOne) {
  Ui ui = MakeUi();
  GameController* gc = StartGame();
  ASSERT_NE(Mint(), nullptr);
  // unlockLevel counts from 1 while level indexes count from 0, so 2 stands for index 1. The first
  // win below finishes index 0 and unlocks nothing; the second brings both items.
  ASSERT_EQ(Mint()->unlockLevel, 2);
  const ContentItemBase* party = ContentManager::Instance()->Find("hat_party");
  ASSERT_NE(party, nullptr);
  ASSERT_EQ(party->unlockLevel, 2);
  WinAndContinue(gc);
  EXPECT_FALSE(gc->shop().isShopping()) << "the first level unlocks nothing";

  gc->flow().WinGame();
  EXPECT_EQ(gc->justUnlockedContents(), (std::vector<const ContentItemBase*>{party, Mint()})) << "hats first";
  EXPECT_TRUE(Mint()->IsUnlocked());
  EXPECT_TRUE(Mint()->IsNew());
  EXPECT_FALSE(Mint()->IsBought()) << "unlocked is not owned";
  EXPECT_EQ(LogLinesContaining("Level 2 unlocked: hat_party, skin_mint"), 1);

  const ContentItemBase* shownAt = nullptr;
  engine::Subscription goTo = engine::Subscribe(&GameEvents::shopGoTo, [&](const ContentItemBase& i) { shownAt = &i; });
  // Next opens the shop because the win left unlocked items, and it uses the list up. With two
  // items the shop may open on either, so both are accepted.
  gc->Play(PlayType::Next);
  EXPECT_TRUE(gc->shop().isShopping());
  EXPECT_TRUE(ui.shop->IsShown());
  EXPECT_TRUE(shownAt == Mint() || shownAt == party);
  EXPECT_TRUE(gc->justUnlockedContents().empty());

  // The item tapped on the win screen is the one the shop opens on.
  Seconds(0.7);
  gc->StopShopping();
  // Index 1 is won a second time, but its items are unlocked already, so the list stays empty. The
  // shop opens on the party hat only because it was marked as the tapped item, and the mark is
  // dropped once used.
  gc->Play(1, LevelType::Normal);
  gc->flow().WinGame();
  EXPECT_TRUE(gc->justUnlockedContents().empty()) << "nothing is left to unlock at that number";
  gc->SetUserLookingForContent(party);
  gc->Play(PlayType::Next);
  EXPECT_EQ(shownAt, party);
  EXPECT_EQ(gc->userLookingForContent(), nullptr);
}

TEST_F(GameControllerTest, ABonusWinUnlocksNothingAndForgetsTheTappedItem) {
  StartGame();
  GameController* gc = GameController::Current();
  GamePrefs::SetBonusLevelProgress(1);
  gc->Play(PlayType::Next);
  ASSERT_EQ(gc->flow().activeRoot()->levelType, LevelType::Bonus);
  // Set before the win, so that the null expected below shows the win clearing it.
  gc->SetUserLookingForContent(Mint());
  gc->flow().WinGame();
  EXPECT_TRUE(gc->justUnlockedContents().empty());
  EXPECT_EQ(gc->userLookingForContent(), nullptr);
  EXPECT_FALSE(Mint()->IsUnlocked());
}

TEST_F(GameControllerTest, TheLevelDressesEveryoneItSpawnsAndClosingTheShopDressesThemAgain) {
  MakeUi();
  // A stored checkpoint of one medal makes the start rebuild a stack of one, so the case has a
  // stacked cheerleader as well as the current one.
  GamePrefs::SetLastPlayedStacked({MedalType::Gold});
  GameController* gc = StartGame();
  LevelRoot* root = gc->flow().activeRoot();
  ASSERT_EQ(root->stack().stackedCount(), 1);
  const ContentManager* catalogue = ContentManager::Instance();
  EXPECT_EQ(root->currentCheerleader->contentPack(), catalogue->CurrentContentPack());
  EXPECT_EQ(root->stack().stackedCheerleaders[0]->contentPack(), catalogue->CurrentContentPack());

  gc->StartShopping();
  // Ownership is written straight to the item in place of a purchase. The cast below is needed
  // because Find returns the base type and the selection takes a skin.
  Mint()->SetIsUnlocked(true);
  Mint()->SetIsBought(true);
  catalogue->SetSelectedSkin(dynamic_cast<const ContentItemSkin*>(Mint()));
  // Closing is refused during the opening transition, so without this wait the shop would stay
  // open and nobody would be dressed again.
  Seconds(0.7);
  gc->StopShopping();
  // Checked with no frame after StopShopping: the new outfit is on as soon as closing begins, not
  // when the transition ends.
  EXPECT_EQ(root->currentCheerleader->contentPack().skin, Mint());
  EXPECT_EQ(root->stack().stackedCheerleaders[0]->contentPack().skin, Mint());
  root->NextRound();
  EXPECT_EQ(root->currentCheerleader->contentPack().skin, Mint()) << "the next one spawns dressed";
}

}  // namespace
