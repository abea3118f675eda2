// The level root with the shipped templates: the prebuilt stack, rounds and the collapse after a crash.

#include <gtest/gtest.h>

#include "boot/GameAssets.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Rigidbody.h"
#include "game/GamePrefs.h"
#include "game/Level.h"
#include "game/LevelRoot.h"
#include "game/StackLocator.h"
#include "tests/game/PrefsFixture.h"
#include "toolkit/ragdoll/Doll.h"

namespace {

// Tests build a level with MakeLevel and pass it to SetUpLevel. Medals for the checkpoint have to
// be stored with SetLastPlayedStacked before that, because the stack is prebuilt during the
// set-up.
class LevelRootTest : public game::test::PrefsFixture {
 protected:
  LevelRootTest() { GameAssets::Register(); }

  // A level on a shipped map with the formation and requirement given.
  const Level* MakeLevel(const std::string& map, const std::string& stack, int require) {
    auto level = std::make_unique<Level>();
    level->map = map;
    level->stackConfigItem = engine::AssetRef<StackConfigItem>(stack);
    level->stackRequire = require;
    Level::Install("TestLevel", std::move(level));
    // The unique_ptr has been moved into Install, so the level is fetched again by name.
    return Level::Get("TestLevel");
  }
  // Runs SetupLevel and then SetupDynamics on a new root. Returns null when the template or its
  // LevelRoot component is missing, so callers assert on the result before using it.
  LevelRoot* SetUpLevel(const Level* level, Level::Type type = Level::Type::Normal, int index = 3) {
    engine::GameObject* go = engine::Instantiate("LevelRoot");
    LevelRoot* root = go ? go->GetComponent<LevelRoot>() : nullptr;
    if (!root) return nullptr;
    root->SetupLevel(index, level, type);
    root->SetupDynamics();
    return root;
  }
  // Medals in stack order. Free members appear here as None, whereas GetStackedMedals leaves them
  // out.
  static std::vector<MedalType> Medals(const LevelRoot& root) {
    std::vector<MedalType> out;
    for (const auto& c : root.stack().stackedCheerleaders) out.push_back(c->medal());
    return out;
  }
  // A kinematic body ignores forces, so a hip that is no longer kinematic means physics has taken
  // over the doll.
  static bool Limp(const Cheerleader& c) { return !c.rig->doll->hip->rb->isKinematic(); }
};

TEST_F(LevelRootTest, FreeStackMembersAndTheCheckpointFillAllButThePlayersLastSlot) {
  // The player's last slot stays open, so 5 - 2 - 1 leaves room for two medals and the third, a
  // Gold, is dropped. Differing first two medals show that the stored order is kept.
  GamePrefs::SetLastPlayedStacked({MedalType::Gold, MedalType::Silver, MedalType::Gold});
  // Five slots, three to stack: two free members, then only two of the three stored medals fit.
  LevelRoot* root = SetUpLevel(MakeLevel("MapLevel06", "stacks/Wall5", 3));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Medals(*root),
            (std::vector<MedalType>{MedalType::None, MedalType::None, MedalType::Gold, MedalType::Silver}));
  EXPECT_TRUE(root->stack().stackedCheerleaders[0]->isFreeStack());
  EXPECT_FALSE(root->stack().stackedCheerleaders[2]->isFreeStack());
  EXPECT_EQ(root->stack().GetStackedMedals(), (std::vector<MedalType>{MedalType::Gold, MedalType::Silver}));
  EXPECT_EQ(root->stack().userStackedCount(), 2);
  for (const auto& c : root->stack().stackedCheerleaders) EXPECT_EQ(c->rigState(), CheerRig::State::Stacked);
}

TEST_F(LevelRootTest, ABonusLevelNeverRebuildsTheCheckpoint) {
  GamePrefs::SetLastPlayedStacked({MedalType::Gold});
  LevelRoot* root = SetUpLevel(MakeLevel("MapBonus01", "stacks/Tower3", 1), Level::Type::Bonus, 0);
  ASSERT_NE(root, nullptr);
  // The check covers the whole stack: neither the stored Gold nor a free member may be in it.
  EXPECT_TRUE(root->stack().stackedCheerleaders.empty());
}

TEST_F(LevelRootTest, TheNextCheerleaderStandsAtTheStartWithTheFullStandFraming) {
  LevelRoot* root = SetUpLevel(MakeLevel("MapLevel04", "stacks/Tower4", 3));
  ASSERT_NE(root, nullptr);
  root->StartPlaying();
  ASSERT_TRUE(root->currentCheerleader);
  EXPECT_EQ(root->currentCheerleader->transform().position(), engine::Vec3(0));
  EXPECT_FLOAT_EQ(root->GetCurrentCameraExtraFactor(), 1);
  root->OnTap();  // not ready until the next frame
  EXPECT_FALSE(root->currentCheerleader->hasBegun());
}

TEST_F(LevelRootTest, ACrashCollapsesTheStackLayerByLayerFromTheTop) {
  GamePrefs::SetLastPlayedStacked({MedalType::Gold, MedalType::Silver, MedalType::Gold});
  // A four-high tower with one free member and two checkpoint members: three layers.
  LevelRoot* root = SetUpLevel(MakeLevel("MapLevel04", "stacks/Tower4", 3));
  ASSERT_NE(root, nullptr);
  root->StartPlaying();
  engine_.Frame(1.0 / 60);
  ASSERT_EQ(root->stack().stackedCheerleaders.size(), 3u);
  // Taken before the crash, so the later checks do not depend on what the stack list holds by
  // then.
  Cheerleader& bottom = *root->stack().stackedCheerleaders[0];
  Cheerleader& middle = *root->stack().stackedCheerleaders[1];
  Cheerleader& top = *root->stack().stackedCheerleaders[2];
  root->OnCheerStackCrash(*root->currentCheerleader, top);
  // The rig state changes for all three at once, while the bodies go limp layer by layer, so the
  // state alone does not show how far the collapse has come.
  for (Cheerleader* c : {&bottom, &middle, &top}) EXPECT_EQ(c->rigState(), CheerRig::State::Fallen);
  EXPECT_TRUE(Limp(top));  // the top layer at once
  EXPECT_FALSE(Limp(middle));
  EXPECT_FALSE(root->stack().stackLocator->gameObject().activeSelf());
  for (int i = 0; i < 18; ++i) engine_.Frame(1.0 / 60);  // 0.3 s
  EXPECT_TRUE(Limp(middle));
  EXPECT_FALSE(Limp(bottom));
  // 18 + 15 = 33 frames make 0.55 s. The middle layer may drop at any time in the first 0.3 s, and
  // the bottom one between 0.3 s and 0.55 s; layer delays outside these bounds fail the test.
  for (int i = 0; i < 15; ++i) engine_.Frame(1.0 / 60);  // 0.55 s
  EXPECT_TRUE(Limp(bottom));
}

}  // namespace
