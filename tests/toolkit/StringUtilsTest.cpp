/*
 * Checks the edit distance between two strings, counted in single-character insertions, deletions
 * and replacements. The table covers case, empty strings, shared parts and swapped letters.
 */
#include <gtest/gtest.h>

#include "toolkit/StringUtils.h"

namespace QuorvinExtra {
namespace {

TEST(StringUtils, LevenshteinDistanceCountsSingleCharacterEdits) {
  struct Case {
    const char* source;
    const char* target;
    size_t expected;
  };
  const Case cases[] = {
      {"cat", "Cat", 1},  // case matters: compared by character code
      {"", "", 0},
      {"", "abc", 3},
      {"abc", "", 3},
      {"kitten", "sitting", 3},
      {"flaw", "lawn", 2},
      {"LeftUpLeg", "LeftUpLeg", 0},
      {"Spine1", "Spine2", 1},
      {"mixamorig:LeftHand", "LeftHand", 10},
      {"ab", "ba", 2},  // a swap is two edits, not one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::LevenshteinDistance(c.source, c.target), c.expected) << c.source << " / " << c.target;
    // The distance must not depend on the direction, because an insertion one way is a deletion
    // the other way. Dropping the ten characters of "mixamorig:" costs as much as adding them.
    EXPECT_EQ(StringUtils::LevenshteinDistance(c.target, c.source), c.expected) << c.target << " / " << c.source;
  }
}

}  // namespace
}  // namespace QuorvinExtra
