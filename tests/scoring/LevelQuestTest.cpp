/*
 * Checks how a count of flips becomes a medal, a progress fraction and a pass. Quest sets the
 * three thresholds, and a Tracker built from it judges either a count handed to it or the one it
 * adds up through TrackFlip.
 */
#include <gtest/gtest.h>

#include "scoring/LevelQuest.h"

namespace {

LevelQuest Quest(int b, int s, int g) {
  LevelQuest q;
  q.flips = {b, s, g};
  return q;
}

TEST(LevelQuestTest, MedalsFollowTheThresholdsFromGoldDown) {
  LevelQuest::Tracker t(Quest(1, 3, 5));
  // Thresholds are inclusive: 5 flips are gold, while 2 stay bronze because silver needs 3.
  const std::pair<int, MedalType> cases[] = {
      {0, MedalType::None},   {1, MedalType::Bronze}, {2, MedalType::Bronze},
      {4, MedalType::Silver}, {5, MedalType::Gold},   {9, MedalType::Gold},
  };
  for (auto [flips, medal] : cases) EXPECT_EQ(t.GetMedal(flips), medal) << flips;
  // Unordered thresholds: the highest medal whose threshold is met wins.
  EXPECT_EQ(LevelQuest::Tracker(Quest(5, 1, 3)).GetMedal(3), MedalType::Gold);
  // Zero thresholds: every count is gold.
  LevelQuest::Tracker zero(Quest(0, 0, 0));
  EXPECT_EQ(zero.GetMedal(0), MedalType::Gold);
  EXPECT_FLOAT_EQ(zero.GetProgress(), 1.0f);
}

TEST(LevelQuestTest, TrackerCountsProgressAndPasses) {
  LevelQuest::Tracker t(Quest(1, 3, 5));
  t.TrackFlip(2);
  // Progress is measured against the gold threshold: 2 of 5 is 0.4.
  EXPECT_FLOAT_EQ(t.GetProgress(), 0.4f);
  EXPECT_EQ(t.GetMedal(), MedalType::Bronze);
  EXPECT_FALSE(t.AreConditionsPassing());
  // Two flips earned bronze without passing; the third reaches silver and passes.
  t.TrackFlip(1);
  EXPECT_TRUE(t.AreConditionsPassing());
  // The count is now 9 of 5, and progress stops at 1.
  t.TrackFlip(6);
  EXPECT_FLOAT_EQ(t.GetProgress(), 1.0f);
  EXPECT_FALSE(t.AreConditionsFailing());
  t.Reset();
  EXPECT_EQ(t.flipped, 0);
}

TEST(LevelQuestTest, FlipsPerMedal) {
  LevelQuest q = Quest(2, 4, 6);
  EXPECT_EQ(q.GetFlips(MedalType::None), 0);
  EXPECT_EQ(q.GetFlips(MedalType::Bronze), 2);
  EXPECT_EQ(q.GetFlips(MedalType::Silver), 4);
  EXPECT_EQ(q.GetFlips(MedalType::Gold), 6);
  EXPECT_EQ(q.flipsArray(), (std::array<int, 3>{2, 4, 6}));
}

}  // namespace
