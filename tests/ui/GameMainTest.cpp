// The in-game panel of the HUD in the real play scene with the shipped layout: the zone caption on normal
// and bonus levels, the level bar's stages as cheerleaders land, the objective counters and their ticks.

#include <gtest/gtest.h>

#include <string>

#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "cheer/Cheerleader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/GameBook.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "game/LevelRoot.h"
#include "tests/ui/PlaySceneFixture.h"
#include "ui/GameMain.h"
#include "ui/GameUI.h"

namespace {

// Reads the panel through short accessors and turns the level bar into strings, so that one
// comparison checks a whole row. The accessors expect the HUD and its parts to exist, which the
// first test asserts.
class GameMainTest : public ui_test::PlaySceneFixture {
 protected:
  GameMain& panel() { return *GameUI::Current()->inGame.Get(); }
  LevelBar& bar() { return *panel().levelBar.Get(); }
  ObjectiveBar& objectives() { return *panel().objectiveBar.Get(); }

  // A missing setter or text gives a marker string, so the comparison fails with a readable
  // message rather than a crash.
  static std::string TextOf(QuorvinExtra::TextSetter* setter) {
    return setter && setter->text() ? setter->text()->text : std::string("<no text>");
  }
  // The states of the bar's stages, one letter each: '-' None, 'c' Current, 'd' Done.
  std::string StageStates() {
    // Two further marks make a broken bar visible: a missing stage ends the string with '?', and
    // done and current lit together give '!'.
    std::string s;
    for (const auto& stage : bar().stageIcons) {
      if (!stage) return s + "?";
      const bool done = stage->done && stage->done->gameObject().activeSelf();
      const bool current = stage->current && stage->current->gameObject().activeSelf();
      s += done && current ? '!' : done ? 'd' : current ? 'c' : '-';
    }
    return s;
  }
  // The names of the bar's live children, left to right.
  std::string BarOrder() {
    std::string s;
    for (engine::Transform* child : bar().stageProgressParent->transform().children()) {
      // Stages removed by a rebuild can still hang under the parent until their destruction is
      // carried out; counting them would mix the old bar into the new one.
      if (child->gameObject().IsPendingDestroy()) continue;
      // Only the first letter is kept, so stages and separators both read S and the check rests on
      // how many there are.
      s += child->gameObject().name()[0];
    }
    return s;
  }
  ObjectiveBar::MedalGroup* Group(MedalType medal) {
    for (ObjectiveBar::MedalGroup& g : objectives().groups) {
      if (g.medal == medal) return &g;
    }
    // Records the failure but does not end the test, so a caller still has to check for null.
    ADD_FAILURE() << "no objective group for " << MedalTypeName(medal);
    return nullptr;
  }
};

TEST_F(GameMainTest, ThePanelIsFoundInTheLayoutAndShowsOnlyFromTheFirstTap) {
  GameUI* hud = GameUI::Current();
  ASSERT_TRUE(hud && hud->inGame);
  ASSERT_TRUE(panel().content && panel().zoneText && panel().bonusZoneText && panel().levelBar && panel().objectiveBar);
  EXPECT_EQ(objectives().groups.size(), 3u);
  EXPECT_FALSE(panel().content->gameObject().activeSelf()) << "the pre-play face comes first";

  Cheerleader* cheer = root().currentCheerleader.Get();
  ASSERT_TRUE(cheer);
  // The HUD is told by hand, without a tap, so the panel's switching is tested apart from the run
  // itself.
  hud->OnCheerBegin(*cheer);
  EXPECT_TRUE(panel().content->gameObject().activeInHierarchy());
  hud->OnCheerCreated(*cheer);
  EXPECT_FALSE(panel().content->gameObject().activeSelf()) << "a new cheerleader waits on the pre-play face";
}

TEST_F(GameMainTest, TheZoneCaptionShowsTheZoneOnNormalLevelsAndTheBonusCaptionOnBonusLevels) {
  const GameBook* book = GameBook::Book();
  ASSERT_TRUE(book);
  ASSERT_EQ(root().levelType, LevelType::Normal);
  EXPECT_TRUE(panel().zoneText->gameObject().activeSelf());
  EXPECT_FALSE(panel().bonusZoneText->gameObject().activeSelf());
  EXPECT_TRUE(bar().gameObject().activeSelf());
  // The expected number is taken from the book, so the check still holds when the shipped zones
  // are rearranged.
  EXPECT_EQ(TextOf(panel().zoneText.Get()),
            "ZONE <color=#FFD43B>" + std::to_string(book->GetZoneNumber(0)) + "</color>");

  gc().DebugPlayBonus();
  Step(2);
  ASSERT_EQ(root().levelType, LevelType::Bonus);
  EXPECT_FALSE(panel().zoneText->gameObject().activeSelf());
  EXPECT_TRUE(panel().bonusZoneText->gameObject().activeSelf());
  EXPECT_FALSE(bar().gameObject().activeSelf()) << "a bonus level has no level bar";

  // A later normal level of another zone words its own number.
  const int last = static_cast<int>(book->levels.size()) - 1;
  // With a last index of 1 or more, the replay below cannot land on the first level again, whose
  // caption has been checked already.
  ASSERT_GE(last, 1);
  gc().DebugPlay(last);
  Step(2);
  EXPECT_TRUE(panel().zoneText->gameObject().activeSelf());
  EXPECT_FALSE(panel().bonusZoneText->gameObject().activeSelf());
  EXPECT_TRUE(bar().gameObject().activeSelf());
  EXPECT_EQ(TextOf(panel().zoneText.Get()),
            "ZONE <color=#FFD43B>" + std::to_string(book->GetZoneNumber(last)) + "</color>");
}

TEST_F(GameMainTest, TheLevelBarHasAStagePerRequiredCheerleaderAndStepsOnAsTheyLand) {
  const int required = root().level->requireStackCount();
  ASSERT_GE(required, 2) << "the first level needs more than one landing for this test";
  ASSERT_EQ(root().stack().userStackedCount(), 0);
  EXPECT_EQ(TextOf(bar().currentLevel.Get()), "1");
  EXPECT_EQ(TextOf(bar().nextLevel.Get()), "2");
  ASSERT_EQ(static_cast<int>(bar().stageIcons.size()), required);
  // With three required landings this reads c-- at the start and dc- after the first landing.
  EXPECT_EQ(StageStates(), "c" + std::string(required - 1, '-'));
  std::string order = "C";
  // Each stage brings the separator before it; the closing separator and the next level's end are
  // appended in the check. Two stages read CSSSSSN.
  for (int i = 0; i < required; ++i) order += "SS";
  EXPECT_EQ(BarOrder(), order + "SN") << "N stages between N + 1 separators, between the two level ends";

  gc().DebugStack(MedalType::Gold);
  Step(1);
  EXPECT_EQ(StageStates(), "dc" + std::string(required - 2, '-'));

  // A replay rebuilds the bar from scratch: the same count, no leftovers of the old stages.
  gc().DebugPlay(1);
  Step(2);
  const int required1 = root().level->requireStackCount();
  ASSERT_EQ(static_cast<int>(bar().stageIcons.size()), required1);
  EXPECT_EQ(StageStates(), "c" + std::string(required1 - 1, '-'));
  order = "C";
  for (int i = 0; i < required1; ++i) order += "SS";
  EXPECT_EQ(BarOrder(), order + "SN");
  // The labels count from one, so level index 1 shows 2 at the near end and 3 at the far end.
  EXPECT_EQ(TextOf(bar().currentLevel.Get()), "2");
  EXPECT_EQ(TextOf(bar().nextLevel.Get()), "3");
}

TEST_F(GameMainTest, TheCountersNameTheUnitInTheFirstTwoLevelsOnly) {
  struct Case {
    int level;
    bool twoLines;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
    // Index 0 is the level the scene starts in, so it is checked as loaded and only the others are
    // played.
    if (c.level != 0) {
      gc().DebugPlay(c.level);
      Step(2);
    }
    ASSERT_EQ(root().levelIndex, c.level);
    const LevelQuest& quest = root().level->quest;
    for (MedalType medal : {MedalType::Bronze, MedalType::Silver, MedalType::Gold}) {
      ObjectiveBar::MedalGroup* g = Group(medal);
      ASSERT_TRUE(g);
      const int flips = quest.GetFlips(medal);
      EXPECT_EQ(g->currentValue, flips);
      const std::string expected =
          c.twoLines ? std::to_string(flips) + "\n<size=20>" + (flips > 1 ? "flips" : "flip") + "</size>"
                     : std::to_string(flips);
      EXPECT_EQ(TextOf(g->counter.Get()), expected) << "level " << c.level << ", " << MedalTypeName(medal);
    }
  }
  // Called directly as well, so that singular and plural are both covered whatever flip counts the
  // shipped quests hold.
  EXPECT_EQ(ObjectiveBar::TwoLineCounter(1), "1\n<size=20>flip</size>");
  EXPECT_EQ(ObjectiveBar::TwoLineCounter(4), "4\n<size=20>flips</size>");
}

TEST_F(GameMainTest, FlipsTickTheMedalsTheyEarnWithAPunchAndANewCheerleaderUnticksThem) {
  GameUI* hud = GameUI::Current();
  struct Case {
    MedalType earned;
    bool bronze, silver, gold;
  };
  Cheerleader* previous = nullptr;
  // A medal includes the lower ones: Bronze ticks one group, while Gold ticks all three.
  for (const Case c : {Case{MedalType::Bronze, true, false, false}, Case{MedalType::Gold, true, true, true}}) {
    // The first round uses the cheerleader already waiting; the second has to continue past the
    // landed one to get a fresh, unticked start.
    if (previous) gc().OnContinuePressed();
    Step(2);
    Cheerleader* cheer = root().currentCheerleader.Get();
    ASSERT_TRUE(cheer);
    ASSERT_NE(cheer, previous);
    previous = cheer;
    for (ObjectiveBar::MedalGroup& g : objectives().groups) {
      EXPECT_FALSE(g.ticked) << "a new cheerleader starts unticked";
      ASSERT_TRUE(g.tick);
      EXPECT_FLOAT_EQ(g.tick->transform().localScale().x, 0.0f);
    }
    // The debug landing leaves her with exactly the flips of that medal; the flip report follows it.
    gc().DebugStack(c.earned);
    ASSERT_EQ(root().questTracker->GetMedal(cheer->flips()), c.earned);
    hud->OnCheerFlipping(*cheer);
    // Six frames fall in the middle of the animation: the tick has begun to grow and the punched
    // group is away from scale 1. The 60 frames further down let both come to rest.
    Step(6);
    const bool expected[] = {c.bronze, c.silver, c.gold};
    const MedalType medals[] = {MedalType::Bronze, MedalType::Silver, MedalType::Gold};
    for (int i = 0; i < 3; ++i) {
      ObjectiveBar::MedalGroup* g = Group(medals[i]);
      ASSERT_TRUE(g);
      EXPECT_EQ(g->ticked, expected[i]) << MedalTypeName(medals[i]) << " after " << MedalTypeName(c.earned);
      const float tick = g->tick->transform().localScale().x;
      const float punch = g->root->transform().localScale().x;
      if (expected[i]) {
        EXPECT_GT(tick, 0.0f) << "the tick pops in";
        EXPECT_NE(punch, 1.0f) << "a ticked group is punched";
      } else {
        // Groups above the earned medal must stay untouched, neither ticked nor punched.
        EXPECT_FLOAT_EQ(tick, 0.0f);
        EXPECT_FLOAT_EQ(punch, 1.0f);
      }
    }
    Step(60);
    for (ObjectiveBar::MedalGroup& g : objectives().groups) {
      EXPECT_FLOAT_EQ(g.root->transform().localScale().x, 1.0f) << "the punch settles";
      EXPECT_FLOAT_EQ(g.tick->transform().localScale().x, g.ticked ? 1.0f : 0.0f);
    }
    // A second report of the same flips leaves the ticks standing rather than popping them in again.
    hud->OnCheerFlipping(*cheer);
    for (ObjectiveBar::MedalGroup& g : objectives().groups) {
      // Checked without a frame in between, so a pop begun again from zero would show here.
      EXPECT_FLOAT_EQ(g.tick->transform().localScale().x, g.ticked ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(g.root->transform().localScale().x, 1.0f);
    }
    // The next cheerleader.
    hud->OnCheerCreated(*cheer);
    for (ObjectiveBar::MedalGroup& g : objectives().groups) EXPECT_FALSE(g.ticked);
  }
}

}  // namespace
