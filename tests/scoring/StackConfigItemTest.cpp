/*
 * Checks how a formation's slots are shifted to the origin, ordered and turned into 3D
 * coordinates.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "scoring/StackConfigItem.h"
#include "tests/support/QuietLog.h"

namespace {

TEST(StackConfigItemTest, SlotsClipToTheGridOriginAndFillBottomRowFromTheLargestColumn) {
  StackConfigItem s;
  s.positions = {{2, 5}, {1, 5}, {1, 6}};
  // The smallest column 1 and smallest row 5 are subtracted, so {2, 5} becomes {1, 0}.
  EXPECT_EQ(s.ClippedPositions(), (std::vector<engine::Vec2>{{1, 0}, {0, 0}, {0, 1}}));
  EXPECT_EQ(s.OrderedClippedPositions(), (std::vector<engine::Vec2>{{1, 0}, {0, 0}, {0, 1}}));
  // The column becomes z and the row stays y: {1, 0} gives (0, 0, 1).
  EXPECT_EQ(s.GetOrderedClippedCoords(0), engine::Vec3(0, 0, 1));
  EXPECT_EQ(s.GetOrderedClippedCoords(1), engine::Vec3(0, 0, 0));
  EXPECT_EQ(s.GetOrderedClippedCoords(2), engine::Vec3(0, 1, 0));
  // Out-of-range indices clamp.
  EXPECT_EQ(s.GetOrderedClippedPosition(7), engine::Vec2(0, 1));
  EXPECT_EQ(s.GetOrderedClippedPosition(-1), engine::Vec2(1, 0));
}

TEST(StackConfigItemTest, AnEmptyFormationGivesTheOriginInsteadOfFailing) {
  support::QuietLog quiet;
  StackConfigItem s;
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.GetOrderedClippedPosition(0), engine::Vec2(0, 0));
}

}  // namespace
