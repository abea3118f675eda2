// The play scene's screens with the shipped layout and the real first level: the card after a landing, its
// continue button, the win screen and its next button, all pressed by touches as a player would.

#include <gtest/gtest.h>

#include <algorithm>

#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Subscription.h"
#include "engine/input/KeyState.h"
#include "engine/input/TouchInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameController.h"
#include "game/GameEvents.h"
#include "game/GamePrefs.h"
#include "game/LevelRoot.h"
#include "scoring/CoinConfig.h"
#include "services/AdsCore.h"
#include "services/GameSettings.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopAdMediation.h"
#include "services/backends/DesktopAdOverlay.h"
#include "tests/ui/PlaySceneFixture.h"
#include "toolkit/ui/ToggleSprite.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUI.h"
#include "ui/FallResult.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/GuidePopup.h"
#include "ui/ObjectivePopup.h"
#include "ui/SettingsPopup.h"
#include "ui/SkipPopup.h"
#include "ui/StackResult.h"
#include "ui/TutorialUI.h"
#include "ui/UIController.h"
#include "world/InputController.h"

namespace {

// Gives the win screen the items a win unlocked and notes which item a tap looks for, while it lives.
struct UnlockHook {
  std::vector<std::string> looked;
  // The hooks are static on the win screen and the second one captures this object, so it has to
  // stay alive and in place as long as they are set.
  explicit UnlockHook(std::vector<WinUnlockContentItem::Item> items) {
    GameWonUI::justUnlockedContents = [items] { return items; };
    GameWonUI::lookForContent = [this](const std::string& id) { looked.push_back(id); };
  }
  // A copy would clear the hooks in its destructor while the original still needed them, so
  // copying is ruled out.
  UnlockHook(const UnlockHook&) = delete;
  UnlockHook& operator=(const UnlockHook&) = delete;
  // Without this, a later test would be handed these items, and a tap on one would write into a
  // list that no longer exists.
  ~UnlockHook() {
    GameWonUI::justUnlockedContents = nullptr;
    GameWonUI::lookForContent = nullptr;
  }
};

// Plays the real scene by touch. The helpers land cheerleaders, press named elements and wait for
// the win screen, while the tap counter tells whether a touch went through to the game.
class GameScreensTest : public ui_test::PlaySceneFixture {
 protected:
  GameScreensTest() {
    // A network that always fills at once, started as the boot starts it.
    QuorvinExtra::DesktopAdMediation::Settings ads;
    ads.fillRate = 1;
    ads.loadSeconds = 0;
    QuorvinExtra::PlatformServices::Current().SetAdMediation(std::make_unique<QuorvinExtra::DesktopAdMediation>(ads));
    // Comes after the network is set, so that the ads core starts with that one. The test without
    // fill repeats both steps in the same order.
    QuorvinExtra::AdsCore::Init();
    InputController* input = InputController::Current();
    EXPECT_TRUE(input);
    // Counts the taps the game receives, and still hands them on.
    if (input) {
      // This replaces the handler that was there, so it has to pass the tap on itself; otherwise
      // no touch would start a run. The controller is looked up at each tap, and a tap without one
      // is only counted.
      input->onTap = [this] {
        ++taps;
        if (GameController* gc = GameController::Current()) gc->OnTap();
      };
    }
  }

  // Cuts to whole frames and adds one, so that rounding never leaves a wait short; even zero
  // seconds step a frame.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrameSeconds) + 1); }

  // A finger down and up at a screen point (pixels, top-left origin), a frame apart.
  void Tap(engine::Vec2 p) {
    engine::TouchInput& touch = engine_.Service<engine::TouchInput>();
    touch.InjectFingerDown(0, p);
    // The frame lets the press be handled before the release arrives, as with a real finger.
    Step(1);
    touch.InjectFingerUp(0, p);
    Step(1);
  }
  // Taps the centre of the named element, which must be on screen.
  bool Press(const char* name) {
    // The press goes through a real touch at the element's centre rather than a call of its
    // handler, so the test also notices when something lies over it. A name that is not laid out
    // records a failure and returns false, which the tests turn into a stop with ASSERT_TRUE.
    engine::GameObject* element = engine_.Service<engine::UiSystem>().FindElement(name);
    engine::RectTransform* rect = element ? element->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !rect->laidOut()) {
      ADD_FAILURE() << "no UI element named \"" << name << "\" is on screen";
      return false;
    }
    const engine::UiRect r = rect->screenRect();
    Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return true;
  }
  // Stacks the waiting cheerleader with gold and waits until her card's button has popped in.
  void StackAndWaitForCard() {
    gc().DebugStack(MedalType::Gold);
    // The card appears kStackResultDelay after the landing; the further 1.2 s are for its button,
    // which cannot be pressed reliably while it pops in.
    StepSeconds(GameUI::kStackResultDelay + 1.2);
  }
  // Looks at the whole hierarchy, so a card under a hidden parent counts as not shown, as does a
  // missing HUD or card.
  static bool CardShown() {
    StackResult* card = GameUI::Current() ? GameUI::Current()->stackResult.Get() : nullptr;
    return card && card->gameObject().activeInHierarchy();
  }

  // Stacks the whole level with gold, continues through every card, and waits for the win screen.
  GameWonUI* WinAndWaitForTheWinScreen() {
    // Taken before the first landing, so that the tests can compare the later balance with what
    // the level paid.
    coinsBefore_ = GamePrefs::Coin();
    // Counts the places still free, including those already filled at the start: with a maximum of
    // 5 and 1 stacked, 4 landings are left.
    const int members = root().level->maxStackCount() - root().stack().stackedCount();
    EXPECT_GE(members, 1);
    for (int i = 0; i < members; ++i) {
      Step(2);
      StackAndWaitForCard();
      EXPECT_TRUE(CardShown()) << "landing " << i;
      if (!Press("Continue")) return nullptr;
    }
    // Continuing past the last card is what ends the level, so the state is checked only after the
    // loop.
    EXPECT_EQ(gc().flow().state(), GameController::State::Ended);
    GameWonUI* won = GameWonUI::Current();
    if (!won) return nullptr;
    // Stops at the first frame that shows the screen and gives up after 60 * 12 = 720 frames, so a
    // win animation that never ends fails the test and does not hang it.
    for (int i = 0; i < 60 * 12 && !won->IsShown(); ++i) Step(1);
    EXPECT_TRUE(won->IsShown()) << "the win animation hands over to the win screen";
    EXPECT_FALSE(GameUI::Current()->IsShown());
    // The summary counts up first; the offer or the buttons come at its end.
    auto summaryDone = [won] {
      return (won->x2Group && won->x2Group->activeSelf()) || (won->normalGroup && won->normalGroup->activeSelf());
    };
    // Waits up to 480 frames for the count-up, because the offer and the buttons stay hidden until
    // it ends and cannot be pressed earlier.
    for (int i = 0; i < 60 * 8 && !summaryDone(); ++i) Step(1);
    EXPECT_TRUE(summaryDone()) << "the summary ends in the offer or the buttons";
    return won;
  }

  int taps = 0;
  int coinsBefore_ = 0;
};

TEST_F(GameScreensTest, TheCardAfterALandingContinuesToTheNextCheerleaderWithoutStartingHerRun) {
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud && hud->IsShown());
  ASSERT_TRUE(hud->coinCorner && hud->coinCorner->coinText) << "the pre-play view shows the balance";
  EXPECT_EQ(hud->coinCorner->coinText->text()->text, std::to_string(GamePrefs::Coin()));
  ASSERT_TRUE(hud->hintText);
  EXPECT_EQ(hud->hintText->text, GameUI::kTapHint);
  // Before the run the hint sits below her feet, in play higher up where the tutorial's hand leaves room.
  auto* hintRect = hud->hintText->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_TRUE(hintRect && hud->preplayHintSpot);
  const float preplayHeight = hud->preplayHintSpot->anchorMin.y;
  EXPECT_FLOAT_EQ(hintRect->anchorMin.y, preplayHeight);
  // A smaller anchor value sits lower on the screen. The hint starts under 0.12 and has to rise by
  // more than 0.05 once she runs.
  EXPECT_LT(preplayHeight, 0.12f) << "below her feet";
  Cheerleader* first = root().currentCheerleader.Get();
  ASSERT_TRUE(first);

  StackAndWaitForCard();
  ASSERT_TRUE(CardShown());
  EXPECT_EQ(hud->stackResult->title->text()->text, StackResult::kFirstLandingTitle);
  // Read after the landing, so it already includes the first cheerleader; continuing must not add
  // another.
  const int stackedBefore = root().stack().stackedCount();

  ASSERT_TRUE(Press("Continue"));
  EXPECT_FALSE(CardShown());
  Cheerleader* second = root().currentCheerleader.Get();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first) << "the next round brought on a new cheerleader";
  EXPECT_EQ(root().stack().stackedCount(), stackedBefore);
  // Thirty frames give a tap that had wrongly been passed on the time to reach the game and start
  // her.
  Step(30);
  EXPECT_EQ(taps, 0) << "a touch that began on the button is no tap for the game";
  EXPECT_FALSE(hud->isInGame);
  EXPECT_EQ(hud->hintText->text, GameUI::kTapHint);

  // The same finger on the open field does start her, once she has walked up to the start.
  StepSeconds(1.5);
  Tap({270, 420});
  Step(5);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(hud->isInGame);
  EXPECT_EQ(hud->hintText->text, GameUI::kHoldHint);
  EXPECT_GT(hintRect->anchorMin.y, preplayHeight + 0.05f) << "in play the hint goes back up";
}

TEST_F(GameScreensTest, AfterTheWinTheWinScreenShowsTheCoinsAndItsNextButtonPlaysTheSecondLevel) {
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  ASSERT_TRUE(won->coinAddText);
  // Worked out while the won level is still loaded; Next moves the root to another level with a
  // stack of its own.
  const int coins = root().stack().CalculateLevelCoinReward();
  EXPECT_NE(won->coinAddText->text()->text.find(std::to_string(coins)), std::string::npos)
      << won->coinAddText->text()->text;
  StepSeconds(0.5);
  ASSERT_TRUE(won->x2Group && won->normalGroup);
  EXPECT_TRUE(won->x2Group->activeSelf()) << "a first win offers the coins x5";
  EXPECT_FALSE(won->normalGroup->activeSelf());
  StepSeconds(1.5);  // the decline shows after its delay
  // Next belongs to the normal group, which stays hidden while the offer is up, so the offer has
  // to be declined first.
  ASSERT_TRUE(Press("NoThanks"));
  StepSeconds(0.5);
  EXPECT_EQ(GamePrefs::Coin(), coinsBefore_ + coins) << "declined: the level's coins only";

  ASSERT_TRUE(Press("Next"));
  EXPECT_EQ(root().levelIndex, 1);
  EXPECT_EQ(gc().flow().state(), GameController::State::Playing);
  EXPECT_FALSE(won->IsShown());
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud->IsShown());
  ASSERT_TRUE(hud->levelText);
  EXPECT_TRUE(hud->levelText->gameObject().activeSelf()) << "the caption shows from the second level on";
  EXPECT_NE(hud->levelText->text()->text.find('2'), std::string::npos) << hud->levelText->text()->text;
  Step(30);
  EXPECT_EQ(taps, 0);
}

TEST_F(GameScreensTest, TheX5OfferWatchedToItsEndPaysFiveTimesTheLevelsCoinsAndLeadsOn) {
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  const int coins = root().stack().CalculateLevelCoinReward();
  ASSERT_GE(coins, 1);
  StepSeconds(0.6);
  ASSERT_TRUE(Press("WatchAds"));
  ASSERT_TRUE(engine::FindObjectOfType<QuorvinExtra::DesktopAdOverlay>()) << "the ad shows";
  StepSeconds(5);
  ASSERT_TRUE(Press("AdClose"));
  StepSeconds(1.2);
  // The win has already paid the reward once, so the ad adds four times as much: a reward of 30 is
  // followed by 120, which makes 150.
  EXPECT_EQ(GamePrefs::Coin(), coinsBefore_ + 5 * coins) << "the level's coins and four times more";
  EXPECT_NE(won->coinAddText->text()->text.find(std::to_string(5 * coins)), std::string::npos)
      << "the count-up ends at five times: " << won->coinAddText->text()->text;
  // A finished reward leaves a stored value under this key; the test without fill expects it to be
  // still empty.
  EXPECT_NE(engine::PlayerPrefs::GetString(QuorvinExtra::AdsCore::kRewardCompleteLastKey, ""), "");
  ASSERT_TRUE(Press("Next"));
  EXPECT_EQ(root().levelIndex, 1) << "the first level leads on without an interstitial";
}

TEST_F(GameScreensTest, WithoutFillTheX5OfferSaysSoPaysNothingAndStays) {
  // Replaces the fixture's network, which always fills, with one that never does, and starts the
  // ads core again so that the press finds no ad.
  QuorvinExtra::DesktopAdMediation::Settings none;
  none.fillRate = 0;
  none.loadSeconds = 0;
  QuorvinExtra::PlatformServices::Current().SetAdMediation(std::make_unique<QuorvinExtra::DesktopAdMediation>(none));
  QuorvinExtra::AdsCore::Init();
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won && won->noAdsNotice);
  // Taken when the win's coins are already in the balance, so this amount must not move at all.
  const int paid = GamePrefs::Coin();
  StepSeconds(0.6);
  ASSERT_TRUE(Press("WatchAds"));
  EXPECT_EQ(engine::FindObjectOfType<QuorvinExtra::DesktopAdOverlay>(), nullptr);
  EXPECT_TRUE(won->noAdsNotice->activeInHierarchy()) << "the player is told";
  // A flag left set after the failed attempt would block the second press.
  EXPECT_FALSE(won->pressedAds) << "and may press again";
  EXPECT_TRUE(won->x2Group->activeSelf()) << "the offer stays";
  StepSeconds(2.1);
  EXPECT_FALSE(won->noAdsNotice->activeSelf()) << "the notice goes after a while";
  EXPECT_EQ(GamePrefs::Coin(), paid);
  EXPECT_EQ(engine::PlayerPrefs::GetString(QuorvinExtra::AdsCore::kRewardCompleteLastKey, ""), "");
}

TEST_F(GameScreensTest, AfterTheFirstLevelTheWayOnPassesAPacedInterstitial) {
  // Starts on the second level, because the first one leads on without an interstitial.
  gc().DebugPlay(1);
  Step(2);
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  StepSeconds(2);
  ASSERT_TRUE(Press("NoThanks"));
  StepSeconds(0.5);
  ASSERT_TRUE(Press("Next"));
  auto* ad = engine::FindObjectOfType<QuorvinExtra::DesktopAdOverlay>();
  ASSERT_NE(ad, nullptr) << "the first interstitial is allowed at once";
  EXPECT_EQ(ad->kind(), QuorvinExtra::DesktopAdOverlay::Kind::Interstitial);
  // The ad sits between the button and the next level: the index may change only after the ad is
  // closed below.
  EXPECT_EQ(root().levelIndex, 1) << "the next level waits for the ad";
  StepSeconds(3);
  ASSERT_TRUE(Press("AdClose"));
  Step(2);
  EXPECT_EQ(root().levelIndex, 2);
  EXPECT_EQ(gc().flow().state(), GameController::State::Playing);
}

struct TitleCase {
  MedalType medal;
  int levelIndex;
  // Landings of the player in this level, the new one included, so 1 is the first.
  int userStacked;
  const char* title;
  // The value expected in TitleFor's out parameter; in the cases below it is true for the
  // first-landing title and false for the others.
  bool raw;
};

// Index 0 and landing 1 must come together. Landing 2 of that level, or landing 1 of the next,
// gets the medal's name, and a landing without a medal gets the fallback title. On the very first
// landing the medal makes no difference.
TEST(StackResultTitle, OnlyTheFirstLandingOfTheFirstLevelSaysNiceJob) {
  const TitleCase cases[] = {
      {MedalType::Gold, 0, 1, StackResult::kFirstLandingTitle, true},
      {MedalType::None, 0, 1, StackResult::kFirstLandingTitle, true},
      {MedalType::Silver, 0, 2, "Silver", false},
      {MedalType::Bronze, 1, 1, "Bronze", false},
      {MedalType::None, 3, 2, StackResult::kNoMedalTitle, false},
  };
  for (const TitleCase& c : cases) {
    // Starts as the opposite of the expected value, so a call that leaves the parameter unwritten
    // fails the check.
    bool raw = !c.raw;
    EXPECT_EQ(StackResult::TitleFor(c.medal, c.levelIndex, c.userStacked, raw), c.title)
        << MedalTypeName(c.medal) << " at level " << c.levelIndex << ", landing " << c.userStacked;
    EXPECT_EQ(raw, c.raw);
  }
}

// Every popup the flow asks for, opened through its question as the flow asks it: each has a layout, shows
// its own wording, and the button a player presses answers it and closes it.
TEST_F(GameScreensTest, EveryPopupTheFlowAsksForHasALayoutWhoseButtonAnswersAndClosesIt) {
  PlayPrompts* prompts = GameEvents::Of().Prompts();
  ASSERT_TRUE(prompts) << "the screens answer the flow's questions";

  // The question returns whether a popup could be shown, so a missing layout stops the test here
  // and not at a null pointer later.
  ASSERT_TRUE(prompts->ShowDailyCoin(40)) << "no layout for the daily-coin popup";
  prompts->SetDailyCoinTitle("WELCOME!");
  StepSeconds(0.6);
  // With true the search includes inactive objects, so a popup is found whether or not it is open,
  // and the pointer can still be asked after closing.
  DailyCoinPopup* daily = engine::FindObjectOfType<DailyCoinPopup>(true);
  ASSERT_TRUE(daily && daily->titleText && daily->valueText);
  EXPECT_EQ(daily->titleText->text()->text, "WELCOME!");
  EXPECT_EQ(daily->valueText->text()->text, "+40") << "the count-up reached the gift";
  ASSERT_TRUE(Press("Collect"));
  StepSeconds(0.3);
  EXPECT_FALSE(daily->IsActive());

  struct Case {
    const char* button;
    bool answer;
  };
  for (const Case& c : {Case{"NotiYes", true}, Case{"NotiNo", false}}) {
    // Empty until the callback runs, so a button that answers nothing fails the comparison just as
    // a wrong answer does.
    std::optional<bool> answer;
    ASSERT_TRUE(prompts->AskNotifications([&answer](bool yes) { answer = yes; })) << "no layout for the question";
    StepSeconds(0.3);
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(answer, std::optional<bool>(c.answer)) << c.button;
    StepSeconds(0.3);
    EXPECT_FALSE(engine::FindObjectOfType<AskNotiPopup>(true)->IsActive()) << c.button;
  }

  // A counter rather than a flag, so that a popup reporting its close twice would be noticed.
  int closed = 0;
  ASSERT_TRUE(prompts->ShowObjective([&closed] { ++closed; })) << "no layout for the objective popup";
  StepSeconds(0.3);
  ObjectivePopup* objective = engine::FindObjectOfType<ObjectivePopup>(true);
  ASSERT_TRUE(objective && objective->levelQuestDrawer);
  const LevelQuestDrawer& quest = *objective->levelQuestDrawer;
  ASSERT_TRUE(quest.level && quest.goldenEntry.desc && quest.goldenEntry.coin);
  EXPECT_EQ(quest.level->text()->text, "LEVEL 1");
  EXPECT_EQ(quest.goldenEntry.desc->text()->text, LevelQuestDrawer::FlipsText(root().level->quest.goldenFlips()));
  EXPECT_NE(quest.goldenEntry.coin->text()->text, "");
  ASSERT_TRUE(Press("Play"));
  StepSeconds(0.3);
  EXPECT_EQ(closed, 1);

  // Only the presence of the popup is checked; the offer is left unanswered.
  const PlayPrompts::SkipOffer skip = prompts->OfferSkip();
  EXPECT_TRUE(skip.popup) << "no layout for the skip popup";

  // The popups the screens open themselves.
  QuorvinExtra::PopupManager& popups = *UIController::Current()->popupManager;
  // These three are shown in turn without closing the one before, as only their layouts matter
  // here.
  EXPECT_TRUE(popups.ShowPopup<GuidePopup>()) << "no layout for the guide";
  EXPECT_TRUE(popups.ShowPopup<FromNowOnPopup>()) << "no layout for the from-now-on notice";
  EXPECT_TRUE(popups.ShowPopup<SettingsPopup>()) << "no layout for the settings panel";
}

TEST_F(GameScreensTest, OnTheSecondLevelTheWelcomeCoinIsCollectedAndTheObjectivePopupGatesTheFirstTap) {
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  StepSeconds(2);
  ASSERT_TRUE(Press("NoThanks"));
  StepSeconds(0.5);
  // Read after the win was paid and before Next is pressed, so that the difference below is the
  // gift alone.
  const int coinsBeforeGift = GamePrefs::Coin();
  const int gift = GamePrefs::DailyCoin();
  ASSERT_TRUE(Press("Next"));
  ASSERT_EQ(root().levelIndex, 1);
  EXPECT_EQ(GamePrefs::Coin(), coinsBeforeGift + gift) << "the first daily coin is paid on reaching it";
  QuorvinExtra::CoinCorner* corner = GameUI::Current()->coinCorner.Get();
  ASSERT_TRUE(corner && corner->coinText);
  EXPECT_EQ(corner->targetCoin, coinsBeforeGift + gift);
  EXPECT_GE(corner->DisplayCoin(), coinsBeforeGift) << "the corner counts the gift in from the balance before it";
  // Just after the press the count has barely begun: of a gift of 40, fewer than 10 may show by
  // now.
  EXPECT_LT(corner->DisplayCoin(), coinsBeforeGift + 0.25f * gift);
  EXPECT_TRUE(corner->IsRunning());
  // A count never runs longer than maxRunTime, whatever the size of the gift, so the text has to
  // show the full balance afterwards.
  StepSeconds(corner->maxRunTime);
  EXPECT_EQ(corner->coinText->text()->text, std::to_string(coinsBeforeGift + gift));
  StepSeconds(0.6);
  DailyCoinPopup* daily = engine::FindObjectOfType<DailyCoinPopup>(true);
  ASSERT_TRUE(daily && daily->IsActive());
  EXPECT_EQ(daily->titleText->text()->text, "WELCOME!");
  Tap({270, 420});
  EXPECT_EQ(taps, 0) << "the popup covers the field";
  ASSERT_TRUE(Press("Collect"));
  StepSeconds(1.5);
  EXPECT_EQ(GamePrefs::Coin(), coinsBeforeGift + gift) << "closing pays nothing more";

  Cheerleader* cheer = root().currentCheerleader.Get();
  // She has to be standing at the start; before that, a tap could fail for a reason that has
  // nothing to do with the popup.
  ASSERT_TRUE(cheer && cheer->isReadyToBegin());
  Tap({270, 420});
  // Unlike the tap on the daily-coin popup, this one reaches the game, which answers it with the
  // objectives and holds her start until Play.
  EXPECT_EQ(taps, 1);
  ObjectivePopup* objective = engine::FindObjectOfType<ObjectivePopup>(true);
  ASSERT_TRUE(objective && objective->IsActive()) << "the first tap of a later level shows its objectives";
  EXPECT_FALSE(cheer->hasBegun());
  EXPECT_EQ(objective->levelQuestDrawer->level->text()->text, "LEVEL 2");
  ASSERT_TRUE(Press("Play"));
  StepSeconds(0.3);
  EXPECT_TRUE(cheer->hasBegun()) << "closing it passes the tap on";
  EXPECT_TRUE(root().hasShownObjective);
}

TEST_F(GameScreensTest, EveryPaymentOfCoinsIsAnnouncedOnceTheBalanceHoldsItAndTheCornerCountsIt) {
  std::vector<std::pair<int, int>> paid;  // amount, balance when told
  // The callback reads the balance at the moment of the event, which proves that the coins are
  // stored before they are announced. The subscription and the list it writes to both last until
  // the end of the test.
  engine::Subscription sub =
      engine::Subscribe(&GameEvents::coinsAdded, [&paid](int amount) { paid.emplace_back(amount, GamePrefs::Coin()); });
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  const int reward = root().stack().CalculateLevelCoinReward();
  ASSERT_GT(reward, 0);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0], std::make_pair(reward, coinsBefore_ + reward)) << "the win's coins";
  // Calls the flow directly and skips the ad itself. With a reward of 30, the two entries are 30
  // at a balance 30 higher and 120 at a balance 150 higher.
  gc().flow().OnX5CoinAdsWatched();
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[1], std::make_pair(4 * reward, coinsBefore_ + 5 * reward)) << "four times more for the x5 ad";
  QuorvinExtra::CoinCorner* corner = GameUI::Current()->coinCorner.Get();
  ASSERT_TRUE(corner);
  EXPECT_EQ(corner->targetCoin, coinsBefore_ + 5 * reward) << "the corner heads for the balance";
}

TEST_F(GameScreensTest, TheSettingsPanelOpensFromThePrePlayViewAndEachButtonStoresItsSetting) {
  using QuorvinExtra::GameSettings;
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud->settingsButton && hud->settingsButton->activeInHierarchy());
  ASSERT_TRUE(Press("Settings"));
  StepSeconds(0.3);
  SettingsPopup* panel = engine::FindObjectOfType<SettingsPopup>(true);
  ASSERT_TRUE(panel && panel->IsActive()) << "no layout for the settings panel";
  struct Case {
    const char* button;
    GameSettings::Setting setting;
  };
  for (const Case& c :
       {Case{"Sound", GameSettings::Setting::Sound}, Case{"Vibration", GameSettings::Setting::Vibration},
        Case{"Notifications", GameSettings::Setting::Notifications}}) {
    // The stored value may be either, so each press is checked as a flip of what was there before
    // and not against a fixed state.
    const bool before = GameSettings::GetSettingBool(c.setting, false);
    engine::GameObject* button = engine_.Service<engine::UiSystem>().FindElement(c.button);
    ASSERT_TRUE(button) << c.button;
    QuorvinExtra::ToggleSprite* toggle = button->GetComponent<QuorvinExtra::ToggleSprite>();
    ASSERT_TRUE(toggle && toggle->spriteOn && toggle->spriteOff) << c.button;
    EXPECT_EQ(toggle->image->sprite, before ? toggle->spriteOn : toggle->spriteOff)
        << c.button << " shows the stored value";
    ASSERT_TRUE(Press(c.button));
    EXPECT_EQ(GameSettings::GetSettingBool(c.setting, false), !before) << c.button;
    // Picture and stored value have to change together; the image is compared with the opposite
    // sprite of the one it showed before the press.
    EXPECT_EQ(toggle->image->sprite, before ? toggle->spriteOff : toggle->spriteOn) << c.button;
  }
  ASSERT_TRUE(Press("SettingsClose"));
  StepSeconds(0.3);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_EQ(taps, 0) << "no press reached the level";

  StepSeconds(1.5);
  Tap({270, 420});
  Step(5);
  EXPECT_TRUE(hud->isInGame);
  EXPECT_FALSE(hud->settingsButton->activeInHierarchy()) << "settings wait for the pre-play view";
}

TEST_F(GameScreensTest, TheTestersStackCountsTheCurrentCheerleaderOnceHoweverOftenItIsPressed) {
  const int before = root().stack().stackedCount();
  Cheerleader* cheer = root().currentCheerleader.Get();
  ASSERT_TRUE(cheer);
  gc().DebugStack(MedalType::Gold);
  ASSERT_TRUE(cheer->isStacked());
  // The second and third press meet a cheerleader who has already landed. Even with another medal
  // they must not take a further slot.
  gc().DebugStack(MedalType::Gold);
  gc().DebugStack(MedalType::Silver);
  EXPECT_EQ(root().stack().stackedCount(), before + 1) << "one cheerleader fills one slot";
  // Extra counts could fill the stack and end the level early, so the state is checked as well.
  EXPECT_EQ(gc().flow().state(), GameController::State::Playing);
}

TEST_F(GameScreensTest, TheFirstBonusLevelShowsTheBonusCaptionOnItsPrePlayView) {
  gc().DebugPlayBonus();
  Step(2);
  ASSERT_EQ(root().levelType, LevelType::Bonus);
  // The same index as the tutorial level but in another list, so the caption has to go by the
  // level type as well as the index.
  ASSERT_EQ(root().levelIndex, 0);
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud->levelText);
  EXPECT_TRUE(hud->levelText->gameObject().activeSelf()) << "index 0 of the bonus list is no tutorial";
  EXPECT_EQ(hud->levelText->text()->text, GameUI::kBonusCaption);
}

// The first level shows nothing but the hint and the corners; from the second on the view carries the
// level, the objectives with their coins, the daily coin and the quick buttons, whose panels toggle.
TEST_F(GameScreensTest, ThePrePlayViewShowsTheLevelItsObjectivesAndTheQuickButtonsFromTheSecondLevelOn) {
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud->preplay);
  GamePreplay& view = *hud->preplay;
  ASSERT_TRUE(view.leftiesObj && view.rightiesObj && view.justHides && view.questDrawer && view.dailyCoinText);
  EXPECT_TRUE(view.isActive);
  EXPECT_FALSE(view.leftiesObj->activeSelf()) << "no side buttons in the first level";
  EXPECT_FALSE(view.justHides->gameObject().activeSelf());
  EXPECT_FALSE(hud->levelText->gameObject().activeSelf());

  // Index 2 is level 3 to the player, the digit looked for in the caption below.
  gc().DebugPlay(2);
  Step(2);
  EXPECT_TRUE(view.leftiesObj->activeSelf());
  EXPECT_TRUE(view.rightiesObj->activeSelf());
  EXPECT_TRUE(view.justHides->gameObject().activeSelf());
  EXPECT_EQ(hud->levelText->text()->text.find('3') != std::string::npos, true) << hud->levelText->text()->text;
  const LevelQuestDrawer& quest = *view.questDrawer;
  ASSERT_TRUE(quest.goldenEntry.desc && quest.goldenEntry.coin);
  EXPECT_EQ(quest.goldenEntry.desc->text()->text, LevelQuestDrawer::FlipsText(root().level->quest.goldenFlips()));
  // Asks the shared configuration with the same index and type as the level on show, so the check
  // follows the configured coins.
  const int goldCoins = CoinConfig::Instance()->CalculateMedalRewards(2, LevelType::Normal)[MedalType::Gold];
  EXPECT_EQ(quest.goldenEntry.coin->text()->text, "+" + std::to_string(goldCoins));
  EXPECT_NE(view.dailyCoinText->text()->text.find(std::to_string(GamePrefs::DailyCoin())), std::string::npos);

  // Reached by its path under the HUD, because the panel starts hidden and has to be inspected
  // before the first press opens it.
  engine::Transform* panelAt = hud->transform().Find("Preplay/Righties/Bonus/Panel");
  ASSERT_TRUE(panelAt);
  engine::GameObject* panel = &panelAt->gameObject();
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_TRUE(Press("Bonus"));
  EXPECT_TRUE(panel->activeSelf()) << "the quick button opens its panel";
  StepSeconds(0.3);
  ASSERT_TRUE(Press("Bonus"));
  EXPECT_FALSE(panel->activeSelf()) << "and a second press closes it";

  ASSERT_TRUE(Press("Guide"));
  StepSeconds(0.3);
  GuidePopup* guide = engine::FindObjectOfType<GuidePopup>(true);
  ASSERT_TRUE(guide && guide->IsActive());
  EXPECT_EQ(guide->pages.size(), 3u);
  // Three pages take three presses: two turn the page and the third closes the guide.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("GuideNext"));
  StepSeconds(0.3);
  EXPECT_FALSE(guide->IsActive()) << "the last page's next closes the guide";
  EXPECT_EQ(taps, 0) << "no press reached the play field";

  Tap({270, 600});
  Step(2);
  EXPECT_TRUE(engine::FindObjectOfType<ObjectivePopup>(true)->IsActive()) << "the first tap shows the objectives";
  EXPECT_TRUE(view.isActive) << "and the view stays until she runs";
}

TEST_F(GameScreensTest, TheSpaceBarDoesNotStartARunUnderAnOpenPopup) {
  StepSeconds(1.5);  // she walks up to the start
  Cheerleader* cheer = root().currentCheerleader.Get();
  ASSERT_TRUE(cheer);
  engine::TouchInput& touch = engine_.Service<engine::TouchInput>();
  // Presses and releases the key a frame apart, the way Tap does it with a finger.
  auto space = [&] {
    touch.InjectKey(engine::kKeySpace, true);
    Step(1);
    touch.InjectKey(engine::kKeySpace, false);
    Step(1);
  };
  ASSERT_TRUE(Press("Settings"));
  StepSeconds(0.3);
  // She has already walked up, so only the open panel can hold her back; the same key starts her
  // once it is closed.
  space();
  EXPECT_FALSE(cheer->hasBegun()) << "the settings panel is open";
  ASSERT_TRUE(Press("SettingsClose"));
  StepSeconds(0.3);
  space();
  EXPECT_TRUE(cheer->hasBegun()) << "with the panel closed the space bar starts her";
}

TEST_F(GameScreensTest, TheTutorialHandShowsWhileAFirstLevelCheerleaderIsOnHerWayAndGoesWhenSheLands) {
  TutorialUI* overlay = TutorialUI::Current();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->IsShown()) << "nothing to teach before she starts";
  StepSeconds(1.5);
  Tap({270, 600});
  Step(2);
  ASSERT_TRUE(overlay->IsShown());
  ASSERT_TRUE(overlay->flipRequireOn && overlay->caption);
  EXPECT_TRUE(overlay->flipRequireOn->activeSelf());
  EXPECT_TRUE(overlay->HandPressed());
  EXPECT_EQ(overlay->caption->text, TutorialUI::kHoldCaption);
  // Together with the two frames stepped before, this passes the end of the hold, so the hand has
  // to be up and the caption changed.
  StepSeconds(TutorialUI::kHoldSeconds);
  EXPECT_FALSE(overlay->HandPressed()) << "the hand lets go after its hold";
  EXPECT_EQ(overlay->caption->text, TutorialUI::kReleaseCaption);
  gc().DebugStack(MedalType::Gold);
  // Checked without a frame in between: the landing itself hides the overlay, not a later update.
  EXPECT_FALSE(overlay->IsShown()) << "she landed: nothing left to show";

  gc().DebugPlay(1);
  Step(2);
  StepSeconds(1.5);
  Tap({270, 600});
  Step(2);
  EXPECT_FALSE(overlay->IsShown()) << "only the first level teaches";
}

TEST_F(GameScreensTest, TheWinScreenCountsTheMedalsAndCoinsAndShowsTheDailyIncreaseAndTheBonusChest) {
  // Starts the bonus progress from zero, so that a single win does not make the bonus level due
  // and the chest stays locked.
  GamePrefs::SetBonusLevelProgress(0);
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  // The helper lands everyone with gold, so the number of stacked medals is the gold count to
  // expect.
  const int golds = static_cast<int>(root().stack().GetStackedMedals().size());
  const auto gold = std::find_if(won->counters.begin(), won->counters.end(),
                                 [](const auto& c) { return c.first == MedalType::Gold; });
  ASSERT_NE(gold, won->counters.end());
  EXPECT_EQ(gold->second->text()->text, "x" + std::to_string(golds)) << "every cheerleader stacked with gold";
  EXPECT_EQ(won->counters.front().second->text()->text, "x0") << "no bronze";
  EXPECT_EQ(won->coinAddText->text()->text, "+" + std::to_string(root().stack().CalculateLevelCoinReward()));
  const int daily =
      CoinConfig::Instance()->CalculateDailyCoinAdd(root().stack().CalculateLevelCoinReward(), 0, LevelType::Normal);
  ASSERT_TRUE(won->dailyCoinAddText);
  // The increase can come out as zero, and then its line has to stay hidden, so the expected
  // visibility follows the calculated amount.
  EXPECT_EQ(won->dailyCoinAddText->gameObject().activeSelf(), daily > 0);
  ASSERT_TRUE(won->bonusValue && won->bonusChestIcon && won->bonusChestTag);
  EXPECT_NEAR(won->bonusValue->fillAmount, GamePrefs::BonusLevelProgress(), 1e-4);
  EXPECT_EQ(won->bonusChestIcon->color, GameWonUI::kChestLocked) << "the bonus level is not due yet";
  EXPECT_FALSE(won->bonusChestTag->activeSelf());
  EXPECT_FALSE(won->unlockTitle->gameObject().activeSelf()) << "the win unlocked nothing";

  // Sets full progress by hand, which shows the due state of the chest without playing the levels
  // that would lead to it.
  won->SetBonusDisplay(1);
  EXPECT_EQ(won->bonusChestIcon->color, engine::Color::White());
  EXPECT_TRUE(won->bonusChestTag->activeSelf());
  EXPECT_EQ(won->bonusValueText->text()->text, "100%");
}

TEST_F(GameScreensTest, AWinThatUnlocksItemsShowsThemAndATapAfterTheButtonsLeadsToTheShop) {
  UnlockHook hook({{"hat-crown", nullptr}, {"skin-star", nullptr}});
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  ASSERT_EQ(won->unlockItems.size(), 2u);
  EXPECT_TRUE(won->unlockTitle->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(won->unlockItems[1]->transform().localScale().x, 1) << "both popped in";
  EXPECT_FALSE(won->canInstantGoToShop) << "the x5 offer is up";
  // The handler is called directly. It notes the item at once, but whether it also leaves the
  // screen depends on canInstantGoToShop, which turns true when the buttons replace the offer.
  won->OnUnlockedItemPressed(*won->unlockItems[0]);
  EXPECT_EQ(hook.looked, std::vector<std::string>{"hat-crown"});
  EXPECT_EQ(root().levelIndex, 0) << "during the offer the choice only waits";
  StepSeconds(1.6);
  ASSERT_TRUE(Press("NoThanks"));
  StepSeconds(0.5);
  EXPECT_TRUE(won->canInstantGoToShop);
  won->OnUnlockedItemPressed(*won->unlockItems[1]);
  EXPECT_EQ(root().levelIndex, 1) << "with the buttons up the tap leaves at once";
}

TEST_F(GameScreensTest, AWinThatUnlocksMoreItemsThanTheRowHoldsCountsTheRestOnItsLastPlace) {
  std::vector<WinUnlockContentItem::Item> items;
  for (int i = 0; i < 9; ++i) items.push_back({"item-" + std::to_string(i), nullptr});
  UnlockHook hook(items);
  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won && won->unlockContentParent);
  const auto* row = won->unlockContentParent->gameObject().GetComponent<engine::RectTransform>();
  ASSERT_TRUE(row);
  ASSERT_GE(won->unlockItems.size(), 2u);
  ASSERT_LT(won->unlockItems.size(), 9u) << "nine items do not fit one row of the panel";
  // The last place stands for all the items left over, its own included. With 5 places for 9
  // items, four show an item and the fifth reads +5, as 9 - 5 + 1 is 5.
  EXPECT_EQ(won->unlockMoreCount, 9 - static_cast<int>(won->unlockItems.size()) + 1);
  // Every place lies inside the row, none past the panel's edge.
  struct Box {
    // Starts turned inside out, so that the first corner sets both ends.
    float minX = 1e9f, maxX = -1e9f;
  };
  auto boxOf = [](const engine::RectTransform& r) {
    Box b;
    for (const engine::Vec2& c : r.screenCorners()) {
      b.minX = std::min(b.minX, c.x);
      b.maxX = std::max(b.maxX, c.x);
    }
    return b;
  };
  const Box rowBox = boxOf(*row);
  for (const engine::Ref<WinUnlockContentItem>& item : won->unlockItems) {
    const auto* rect = item->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    const Box box = boxOf(*rect);
    // Half a pixel is allowed on either side, so that rounding in the layout does not fail a place
    // that sits exactly on the edge.
    EXPECT_GE(box.minX, rowBox.minX - 0.5f) << item->item.contentId;
    EXPECT_LE(box.maxX, rowBox.maxX + 0.5f) << item->item.contentId;
  }
  WinUnlockContentItem& more = *won->unlockItems.back();
  const engine::Transform* label = more.transform().Find("Label");
  ASSERT_TRUE(label && label->gameObject().GetComponent<engine::Text>());
  EXPECT_EQ(label->gameObject().GetComponent<engine::Text>()->text, "+" + std::to_string(won->unlockMoreCount));
  won->OnUnlockedItemPressed(more);
  EXPECT_EQ(hook.looked, std::vector<std::string>{more.item.contentId});
  // With 5 places, items 0 to 3 have their own, so the count on the last one carries item-4.
  EXPECT_EQ(more.item.contentId, "item-" + std::to_string(won->unlockItems.size() - 1))
      << "the count leads to the first item without a place of its own";

  // Five places take 5 * 140 + 4 * 24 = 796 and six would take 960, so widths of 900 and 896 both
  // hold five.
  EXPECT_EQ(GameWonUI::PlacesInRow(900, 140, 24), 5);
  EXPECT_EQ(GameWonUI::PlacesInRow(896, 140, 24), 5) << "the last place needs no spacing after it";
  // A row narrower than one place still gives 1, and so does a place width of 0, which leaves a
  // place to carry the count.
  EXPECT_EQ(GameWonUI::PlacesInRow(100, 140, 24), 1);
  EXPECT_EQ(GameWonUI::PlacesInRow(900, 0, 24), 1);
}

TEST_F(GameScreensTest, EveryWindowShapeShowsTheWholeWinPanelWithItsButtons) {
  EXPECT_EQ(UIController::FitMatch({540, 960}, {1080, 1920}), 0.0f);
  // The result is 0 to scale by the width and 1 to scale by the height, whichever side is tighter.
  // In width over height the design is 0.56; this phone is 0.46, so its width decides, while the
  // tablet below is 0.75 and its height decides.
  EXPECT_EQ(UIController::FitMatch({1080, 2340}, {1080, 1920}), 0.0f) << "a tall phone: by the width";
  EXPECT_EQ(UIController::FitMatch({1280, 720}, {1080, 1920}), 1.0f) << "landscape: by the height";
  EXPECT_EQ(UIController::FitMatch({1536, 2048}, {1080, 1920}), 1.0f) << "a tablet: by the height";
  // An empty window has no proportion to compare and gets 0, the same as a match by width.
  EXPECT_EQ(UIController::FitMatch({0, 0}, {1080, 1920}), 0.0f);

  GameWonUI* won = WinAndWaitForTheWinScreen();
  ASSERT_TRUE(won);
  StepSeconds(1.6);
  ASSERT_TRUE(Press("NoThanks"));
  StepSeconds(1);
  // A destructor puts the window size back even when an ASSERT leaves the test early.
  struct Restore {
    ~Restore() { engine::Screen::Set(540, 960); }
  } restore;
  for (const engine::Vec2 size : {engine::Vec2(540, 960), engine::Vec2(1280, 720), engine::Vec2(1080, 2340)}) {
    engine::Screen::Set(static_cast<int>(size.x), static_cast<int>(size.y));
    // The layout needs frames to follow the new size before the corners are read.
    Step(2);
    for (const char* part : {"Panel", "Panel/Normal/Next", "Panel/Normal/Replay"}) {
      const engine::Transform* t = won->transform().Find(part);
      ASSERT_TRUE(t) << part;
      const auto* rect = t->gameObject().GetComponent<engine::RectTransform>();
      ASSERT_TRUE(rect) << part;
      // Checks every corner against the window and not just the centre, so a button cut off at one
      // edge is noticed; half a pixel is left for rounding.
      for (const engine::Vec2& c : rect->screenCorners()) {
        EXPECT_GE(c.x, -0.5f) << part << " at " << size.x << "x" << size.y;
        EXPECT_LE(c.x, size.x + 0.5f) << part << " at " << size.x << "x" << size.y;
        EXPECT_GE(c.y, -0.5f) << part << " at " << size.x << "x" << size.y;
        EXPECT_LE(c.y, size.y + 0.5f) << part << " at " << size.x << "x" << size.y;
      }
    }
  }
}

TEST_F(GameScreensTest, AFallAndACrashReadDifferently) {
  GameUI* hud = GameUI::Current();
  Cheerleader* cheer = root().currentCheerleader.Get();
  ASSERT_TRUE(cheer && hud->fallResult);
  // The outcome may reach the HUD before or after the crash report. Here true comes first and
  // already decides the banner, and the later false has to reword a banner that is showing.
  hud->OnCheerOutcome(true);
  hud->OnCheerCrashed(*cheer);
  ASSERT_TRUE(hud->fallResult->banner);
  EXPECT_EQ(hud->fallResult->banner->text, FallResult::kFallBanner);
  hud->OnCheerOutcome(false);
  EXPECT_EQ(hud->fallResult->banner->text, FallResult::kCrashBanner) << "an outcome that comes later rewords it";
}

TEST_F(GameScreensTest, FiveQuickTapsOnThePrePlayViewOpenTheTestersPanelInADevelopmentBuild) {
  if (!engine::BuildFlags::IsDevelopment()) GTEST_SKIP() << "the backdoor exists in development builds only";
  DebugUI* panel = engine::FindObjectOfType<DebugUI>(true);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "a debug build alone does not open it at start";
  // A press takes two frames and four more follow, so the taps come six frames apart, quick enough
  // to count as one series.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(Press("Backdoor"));
    Step(4);
  }
  EXPECT_TRUE(panel->gameObject().activeSelf());
  ASSERT_TRUE(Press("LevelPlus"));
  ASSERT_TRUE(Press("LevelPlus"));
  // The path singles out the panel's own button, as the objective popup has one called Play too.
  // Two steps up have brought the field to 3, which is one-based and so means index 2.
  ASSERT_TRUE(Press("DebugPanel/Window/Rows/LevelRow/Play"));
  Step(2);
  EXPECT_EQ(root().levelIndex, 2) << "the field read 3";
  ASSERT_TRUE(Press("DebugClose"));
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(taps, 0);
}

// The panel opens at start for a tester's run (--dev) only; the editor and a plain start keep it shut, and a
// debug build alone (every developer's and every test's) starts on the game itself.
TEST_F(GameScreensTest, TheTestersPanelOpensAtStartOnlyForARunStartedWithDev) {
  DebugUI* panel = engine::FindObjectOfType<DebugUI>(true);
  if (!panel) GTEST_SKIP() << "a release build removes the panel";
  struct Case {
    bool editor, dev, open;
  };
  // Only dev without the editor opens the panel; with both set the editor wins, and with neither
  // it stays shut.
  for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    engine::BuildFlags::Set(c.editor, c.dev);
    // Runs the start-up check again for each pair of flags. The first case leaves the panel open,
    // so the second also proves that the check closes it.
    gc().checks().DevCheck();
    EXPECT_EQ(panel->gameObject().activeSelf(), c.open) << "editor " << c.editor << ", dev " << c.dev;
  }
  // Switches both flags off again, so that the last case tried does not decide how later code sees
  // the build.
  engine::BuildFlags::Set(false, false);
}

}  // namespace
