/*
 * Checks that quest lists survive a trip through the player prefs, where each quest is one short
 * text entry under a numbered key with a count beside it. One test saves a list, inspects the raw
 * keys and reads them into a second storage; the other starts from damaged text. Loading needs the
 * quest resources because an entry holds only a blueprint id and a step index, so texts and
 * amounts are looked up again.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/PrefsFixture.h"
#include "toolkit/quest/QuestResources.h"
#include "toolkit/quest/QuestStorage.h"

namespace {

using QuorvinExtra::Quest;
using QuorvinExtra::QuestStorage;

class QuestStorageTest : public game::test::PrefsFixture {};

QuorvinExtra::QuestResources Resources() {
  QuorvinExtra::QuestResources r;
  QuorvinExtra::QuestBlueprint b;
  b.id = "flips";
  b.title = "Do <req> flips";
  b.description = "Win <rew> coins for <req> flips";
  // Each pair is a requirement and its reward, so step index 1 means 20 flips for 120 coins.
  b.paramList = {{10, 50}, {20, 120}};
  r.blueprints = {b};
  return r;
}

TEST_F(QuestStorageTest, ListsRoundTripUnderTheirKeys) {
  QuorvinExtra::QuestResources resources = Resources();
  QuestStorage store;
  Quest q;
  q.blueprintID = "flips";
  q.paramIndex = 1;
  q.acquired = 2.5f;
  store.active = {q};
  store.Save();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_klovquest_active_count"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("_klovquest_active_0"), "bid:flips;pid:1;acq:2.5");
  // The -1 fallback tells a stored zero from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_klovquest_coming_count", -1), 0);

  QuestStorage loaded;
  loaded.Load(&resources);
  ASSERT_EQ(loaded.active.size(), 1u);
  const Quest& back = loaded.active[0];
  EXPECT_EQ(back.Requirement(), 20);
  EXPECT_EQ(back.Reward(), 120);
  EXPECT_EQ(back.Title(), "Do 20 flips");
  EXPECT_EQ(back.Description(), "Win 120 coins for 20 flips");
}

TEST_F(QuestStorageTest, DamagedEntriesReadWithDefaultsAndMissingBlueprintsAreReported) {
  const Quest q = QuestStorage::Decode("bid:gone;pid:x;acq:");
  EXPECT_EQ(q.blueprintID, "gone");
  EXPECT_EQ(q.paramIndex, 0);
  EXPECT_EQ(q.acquired, 0);
  engine::PlayerPrefs::SetInt("_klovquest_coming_count", 1);
  engine::PlayerPrefs::SetString("_klovquest_coming_0", "bid:gone;pid:9");
  QuorvinExtra::QuestResources resources = Resources();
  QuestStorage store;
  store.Load(&resources);
  ASSERT_EQ(store.coming.size(), 1u);
  EXPECT_EQ(store.coming[0].connectedBlueprint, nullptr);
  EXPECT_EQ(store.coming[0].Requirement(), 0);
  EXPECT_EQ(engine::Log::RunLog().back().text, "Can't find blueprint with id gone");
  // A step index past the list clamps to the last step.
  Quest far;
  far.connectedBlueprint = &resources.blueprints[0];
  far.paramIndex = 9;
  // The list has two steps, so index 9 reads step 1, whose requirement is 20.
  EXPECT_EQ(far.Requirement(), 20);
}

}  // namespace
