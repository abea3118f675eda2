/*
 * Checks how sets of tags are compared, first as plain lists and then through selectors that hold
 * one set or several groups. The match type decides which overlap counts, with the selector on the
 * left and the tags under test on the right. The last test covers the lookup of tag families
 * through a hub function shared by all selectors.
 */
#include "toolkit/anim/TagsSelector.h"

#include <gtest/gtest.h>

namespace QuorvinExtra {
namespace {

using M = TagsSelector::MatchType;
using Tags = std::vector<std::string>;

// Fewer tags mean a broader set: LeftBroader holds when every left tag is also on the right,
// LeftNarrower the other way round. Order is ignored, so {a, b} and {b, a} satisfy all four rules.
TEST(TagsSelectorTest, TagSetsMatchByEachRule) {
  const struct {
    Tags left, right;
    bool any, broader, narrower, equal;
  } cases[] = {
      {{"a", "b"}, {"b", "c"}, true, false, false, false}, {{"a"}, {"a", "b"}, true, true, false, false},
      {{"a", "b"}, {"a"}, true, false, true, false},       {{"a", "b"}, {"b", "a"}, true, true, true, true},
      {{"a"}, {"c"}, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TagsSelector::MatchTagsCoup(c.left, c.right, M::Any), c.any);
    EXPECT_EQ(TagsSelector::MatchTagsCoup(c.left, c.right, M::LeftBroader), c.broader);
    EXPECT_EQ(TagsSelector::MatchTagsCoup(c.left, c.right, M::LeftNarrower), c.narrower);
    EXPECT_EQ(TagsSelector::MatchTagsCoup(c.left, c.right, M::Equal), c.equal);
  }
}

TEST(TagsSelectorTest, AnEmptySelectorMatchesNothingAndGroupsMatchWhenAnyDoes) {
  TagsSelector empty;
  TagsSelectorAdvanced emptyGroups;
  for (const M how : {M::Any, M::LeftBroader, M::LeftNarrower, M::Equal}) {
    EXPECT_FALSE(empty.MatchTags({"a"}, how));
    // By pure set logic two empty sets would be equal, so the empty selector has to be ruled out
    // before comparing.
    EXPECT_FALSE(empty.MatchTags({}, how));
    EXPECT_FALSE(emptyGroups.MatchTags({"a"}, how));
  }
  TagsSelectorAdvanced s;
  // Each group is stored as one string with its tags joined by the separator. The third group has
  // no tags and must survive the way there and back.
  s.SetAllTagsGroups({{"hat", "red"}, {"skin"}, {}});
  EXPECT_EQ(s.tags[0], std::string("hat") + TagsSelectorAdvanced::SEP_STR + "red");
  EXPECT_EQ(s.AllTagsGroups(), (std::vector<Tags>{{"hat", "red"}, {"skin"}, {}}));
  EXPECT_TRUE(s.MatchTags({"skin", "blue"}, M::LeftBroader)) << "the second group";
  // Equal needs a whole group to agree, and sharing "hat" with the first group is not enough.
  EXPECT_FALSE(s.MatchTags({"hat"}, M::Equal));
  EXPECT_EQ(TagsSelectorAdvanced::RepresentTagsGroup(s.tags[0]), "hat, red");
  EXPECT_EQ(TagsSelectorAdvanced::RepresentTagsGroup(""), "*");
}

TEST(TagsSelectorTest, TheFamiliesComeFromTheGamesHub) {
  EXPECT_TRUE(TagsSelector::GetAllTags("hats").empty()) << "no hub handed in yet";
  TagsSelector::SetTagHub([](const std::string& type) { return type == "hats" ? Tags{"cap", "crown"} : Tags{}; });
  EXPECT_EQ(TagsSelector::GetAllTags("hats"), (Tags{"cap", "crown"}));
  // The hub is static, so it is taken out again; left in place, it would break the check above
  // that no hub means no tags when the test is repeated.
  TagsSelector::SetTagHub(nullptr);
}

}  // namespace
}  // namespace QuorvinExtra
