/*
 * Checks that an index of either sign wraps into [0, count): -5 in 4 leaves remainder -1, and
 * adding 4 gives 3. A zero or negative count yields 0 instead of dividing by it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "toolkit/MathUtils.h"

namespace QuorvinExtra {
namespace {

TEST(MathUtils, RepeatWrapsIndicesBothWays) {
  struct Case {
    int value, count, expected;
  };
  const Case cases[] = {
      {-1, 4, 3},
      {9, 4, 1},
      {0, 4, 0},
      {4, 4, 0},
      {-4, 4, 0},
      {-5, 4, 3},
      {3, 4, 3},
      {5, 0, 0},
      {5, -3, 0},
      {7, 1, 0},
      {INT_MIN, 7, 5},
      {INT_MIN, INT_MAX, INT_MAX - 1},
      {-1, INT_MAX, INT_MAX - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::Repeat(c.value, c.count), c.expected) << c.value << " in " << c.count;
  }
}

}  // namespace
}  // namespace QuorvinExtra
