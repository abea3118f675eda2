// The HUD's choice of cheering words for a flip notice, and the HUD in the real play scene: the notices
// its events bring up and clear, and the hint while she hangs on a swing bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "game/StartChecks.h"
#include "objects/SwingBar.h"
#include "tests/cheer/PlayFixture.h"
#include "ui/GameUI.h"

namespace {

// Builds one entry for flip counts from a to b. The test below relies on both ends counting as
// inside, since a count of 2 must match 1-2 as well as 2-3.
ActionRewardConfig::FlipInstantEntry Entry(int a, int b, std::vector<std::string> words, engine::Color color) {
  ActionRewardConfig::FlipInstantEntry e;
  e.range = {a, b};
  e.expressions = std::move(words);
  e.color = color;
  return e;
}

TEST(GameUIFlipNotice, TheWordsNeverRepeatThePreviousNoticeAndTheColourComesFromAMatchingEntry) {
  ActionRewardConfig config;
  // A count of 2 lies in the first two ranges and outside 5-9, so the pool is "Nice!", "Cool!" and
  // "Wow!", while "Epic!" and red must never come out.
  config.flipInstants = {Entry(1, 2, {"Nice!", "Cool!"}, engine::Color::Green()),
                         Entry(2, 3, {"Wow!"}, engine::Color::Blue()), Entry(5, 9, {"Epic!"}, engine::Color::Red())};
  // A fixed seed gives the same draws on every run, so the final check that each word turned up
  // cannot fail by chance.
  engine::Random::Seed(7);
  std::set<std::string> seen;
  // Starting from a real word rather than nullopt means last.value() is valid on the first pass
  // and already rules out one word.
  std::optional<std::string> last = "Cool!";
  for (int i = 0; i < 200; ++i) {
    auto [words, color] = GameUI::PickFlipNotice(config, 2, last);
    ASSERT_TRUE(words);
    EXPECT_NE(*words, last.value()) << "two notices in a row never share their words";
    EXPECT_TRUE(color == engine::Color::Green() || color == engine::Color::Blue());
    seen.insert(*words);
    // Feeding the pick back in makes each draw exclude the one before. With three words in the
    // pool, two always remain, so a draw never comes up empty.
    last = words;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Nice!", "Cool!", "Wow!"})) << "every matching word is drawn";
}

TEST(GameUIFlipNotice, WithNoOtherWordsTheNoticeHasNoneAndWithoutEntriesItIsClear) {
  ActionRewardConfig config;
  config.flipInstants = {Entry(1, 1, {"Nice!"}, engine::Color::Green())};
  // The only matching entry holds just the previous word, so nothing is left to draw. The colour
  // still arrives because it depends on the range alone.
  auto [words, color] = GameUI::PickFlipNotice(config, 1, "Nice!");
  EXPECT_FALSE(words);
  EXPECT_TRUE(color == engine::Color::Green());

  const ActionRewardConfig empty;
  auto [none, clear] = GameUI::PickFlipNotice(empty, 1, std::nullopt);
  EXPECT_FALSE(none);
  EXPECT_EQ(clear.a, 0.0f);
}

// The play scene with its screens, at a chosen normal level, for a player who answered the notification
// question and had today's coin, with the level's objective popup already seen: no popup covers the level
// and the first tap starts her.
class HudPlayTest : public cheer::test::PlayFixture {
 protected:
  // Returns void because the ASSERT macros only compile in such functions. The prefs are written
  // before the load so that the scene starts from them; for level 6, for example, the last
  // finished level is stored as 5.
  void StartScene(int levelIndex) {
    engine::Screen::Set(540, 960);
    GamePrefs::SetLastFinishedLevel(levelIndex - 1);
    GamePrefs::SetLastPlayedLevel(levelIndex);
    GamePrefs::SetAskedNoti(true);
    GamePrefs::SetDailyCoinLastReceived(StartChecks::DayNumber(engine::LocalClock::Now()));
    GameScene::Register();
    engine::SceneManager::LoadSceneNow(GameScene::kName);
    Step(2);
    hud = GameUI::Current();
    ASSERT_TRUE(hud && hud->flipNotifier && hud->rewardNotifier) << "the notifiers are found in the layout";
    ASSERT_TRUE(root() && cheer());
    ASSERT_EQ(root()->levelIndex, levelIndex);
    // This flag lives on the level root, which exists only after the load, so it cannot be set
    // along with the prefs above.
    root()->hasShownObjective = true;
  }

  bool FlipShown() const { return Shown(hud->flipNotifier->noti.Get()); }
  bool RewardShown() const { return Shown(hud->rewardNotifier->noti.Get()); }
  // Accepts null, which counts as not shown. It asks for activity in the hierarchy, so a notice
  // under a hidden parent does not count as shown either.
  static bool Shown(const engine::RectTransform* noti) { return noti && noti->gameObject().activeInHierarchy(); }
  static std::string TextOf(const engine::Ref<QuorvinExtra::TextSetter>& setter) { return setter->text()->text; }

  // Holds until the HUD shows the notice of her next flip; true when it came.
  bool HoldUntilNextFlipNotice() {
    // The count is taken before the press because an earlier notice may still be up. FlipShown()
    // alone could then be true at once, so the wait also needs the count to rise.
    const int before = cheer()->flips();
    FingerDown();
    const bool shown = StepUntil([&] { return cheer()->flips() > before && FlipShown(); }, 4);
    // The finger goes up whether or not the flip came, so the next call begins with a new press.
    FingerUp();
    Step(1);
    return shown;
  }
  // Checks the flip notice against the shipped words and colours for her count; returns its words.
  std::string ExpectShippedFlipNotice() {
    // Takes the expected count from the cheerleader herself and uses EXPECT throughout, since
    // ASSERT cannot be used in a function that returns a value.
    const int flips = cheer()->flips();
    EXPECT_EQ(TextOf(hud->flipNotifier->counter), std::to_string(flips));
    const std::string words = TextOf(hud->flipNotifier->title);
    const engine::Color color = hud->flipNotifier->title->text()->color;
    bool wordsShipped = false;
    bool colorShipped = false;
    // Several entries can cover one count. The two flags are gathered separately over all of them,
    // so words from one entry with the colour of another are accepted.
    for (const auto& e : ActionRewardConfig::Instance()->GetFlipInstantEntries(flips)) {
      wordsShipped = wordsShipped || std::count(e.expressions.begin(), e.expressions.end(), words) > 0;
      colorShipped = colorShipped || e.color == color;
    }
    EXPECT_TRUE(wordsShipped) << "\"" << words << "\" for " << flips << " flips";
    EXPECT_TRUE(colorShipped) << "the colour of an entry for " << flips << " flips";
    return words;
  }

  GameUI* hud = nullptr;
};

TEST_F(HudPlayTest, EveryFlipShowsItsCountAndFreshShippedWordsAndTheEventsClearTheNotices) {
  StartScene(1);
  EXPECT_FALSE(FlipShown());
  EXPECT_FALSE(RewardShown());
  TapAndWaitForLaunch();
  ASSERT_TRUE(HoldUntilNextFlipNotice());
  const std::string first = ExpectShippedFlipNotice();
  ASSERT_TRUE(HoldUntilNextFlipNotice());
  EXPECT_NE(ExpectShippedFlipNotice(), first) << "two notices in a row never share their words";
  EXPECT_EQ(hud->lastFlipExpression, TextOf(hud->flipNotifier->title));

  ActionRewardConfig::JumpActionEntry perfect;
  perfect.result = ActionRewardConfig::JumpActionResult::Perfect;
  // Calling the handler directly fixes the grade, whatever her real jump was worth. Only the
  // result is set in the entry, and Perfect alone has to yield the title and the three plus signs.
  hud->OnCheerJumpRewarded(*cheer(), perfect);
  ASSERT_TRUE(RewardShown());
  EXPECT_EQ(TextOf(hud->rewardNotifier->title), "Perfect");
  EXPECT_EQ(TextOf(hud->rewardNotifier->counter), "+++ jump");

  hud->OnSkip();
  EXPECT_FALSE(RewardShown());
  EXPECT_TRUE(FlipShown()) << "a skip leaves the flip notice to run out";
  // The skip has just cleared the reward notice, so it is raised again to give the game start both
  // notices to clear.
  hud->OnCheerJumpRewarded(*cheer(), perfect);
  hud->OnGameStart();
  EXPECT_FALSE(FlipShown());
  EXPECT_FALSE(RewardShown());
  EXPECT_FALSE(hud->lastFlipExpression);
}

// Both notices are raised before the crash; otherwise the checks for hidden notices would hold
// without anything having been cleared. The crash is reported by calling the handler, so she need
// not really fall.
TEST_F(HudPlayTest, ACrashClearsBothNotices) {
  StartScene(1);
  TapAndWaitForLaunch();
  ASSERT_TRUE(HoldUntilNextFlipNotice());
  ActionRewardConfig::JumpActionEntry good;
  good.result = ActionRewardConfig::JumpActionResult::Good;
  hud->OnCheerJumpRewarded(*cheer(), good);
  ASSERT_TRUE(RewardShown());
  hud->OnCheerCrashed(*cheer());
  EXPECT_FALSE(FlipShown());
  EXPECT_FALSE(RewardShown());
  EXPECT_TRUE(hud->fallResult->gameObject().activeSelf());
}

// No tap comes before the skip, so the level has not started. The skip may switch what the HUD
// displays, but the isInGame flag must stay false.
TEST_F(HudPlayTest, ASkipShowsTheInGameFaceWithoutCountingAsInGame) {
  StartScene(1);
  ASSERT_FALSE(hud->isInGame);
  hud->OnSkip();
  EXPECT_TRUE(hud->inGame->content->gameObject().activeSelf());
  EXPECT_EQ(hud->hintText->text, GameUI::kHoldHint);
  EXPECT_FALSE(hud->isInGame);
}

TEST_F(HudPlayTest, OnTheSwingBarTheHintSaysTapToLetGoAndAfterTheReleaseHoldToFlip) {
  StartScene(6);
  TapAndWaitForLaunch();
  EXPECT_EQ(hud->hintText->text, GameUI::kHoldHint);
  ASSERT_TRUE(StepUntil([this] { return rig()->isTrackObjectControlling(); }, 8)) << "she reaches the bar";
  // The wait above ends when any track object takes over the rig. The cast makes sure it was a
  // swing bar, as the hint is only expected there.
  ASSERT_TRUE(dynamic_cast<SwingBar*>(cheer()->lastJumpedIn.Get()));
  Step(1);
  EXPECT_EQ(hud->hintText->text, GameUI::kSwingHint);
  // Waits 0.1 s beyond kTapLockSeconds so that the following tap comes after the lock, and shows
  // meanwhile that time alone does not change the hint.
  StepSeconds(SwingBar::kTapLockSeconds + 0.1);
  EXPECT_EQ(hud->hintText->text, GameUI::kSwingHint) << "still hanging";
  Tap();
  ASSERT_FALSE(rig()->isTrackObjectControlling()) << "the tap let her go";
  Step(1);
  EXPECT_EQ(hud->hintText->text, GameUI::kHoldHint);
}

}  // namespace
