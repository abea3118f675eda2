/*
 * Checks which hint explains a fall. On early levels the head, feet and swing rules are tried in
 * that order, and on later levels the head and feet hints come only by chance. One test walks a
 * table of facts; the other seeds the random generator and measures the hint rates over many
 * draws.
 */
#include "game/StringResources.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"

namespace {

TEST(StringResourcesTest, TheFallHintSaysWhySheFellOnEarlyLevelsInOrderOfTheRules) {
  const struct {
    FallFacts facts;
    const char* hint;  // "" for none
  } cases[] = {
      {{0, true, true, true}, StringResources::kHeadHint},  // the head first, whatever else happened
      {{3, false, true, true}, StringResources::kFeetHint},
      {{5, false, false, true}, StringResources::kSwingHint},
      {{5, false, false, false}, ""},
      {{10, true, false, false}, StringResources::kHeadHint},  // still an early level for the head
  };
  for (const auto& c : cases) {
    // The second argument is the last level that counts as early for the swing hint.
    const auto hint = StringResources::GetSpecialExpresions(c.facts, 10);
    EXPECT_EQ(hint.value_or(""), c.hint) << "level " << c.facts.levelIndex;
  }
  EXPECT_FALSE(StringResources::GetSpecialExpresions(std::nullopt, 10)) << "no level, no cheerleader";
}

TEST(StringResourcesTest, OnLaterLevelsAHintComesNowAndThen) {
  engine::Random::Seed(3);
  int head = 0, feet = 0;
  for (int i = 0; i < 2000; ++i) {
    head += StringResources::GetSpecialExpresions(FallFacts{30, true, false, false}, 10).has_value();
    feet += StringResources::GetSpecialExpresions(FallFacts{30, false, true, false}, 10).has_value();
  }
  // The expected shares are 300 and 200 hints in 2000 draws; the tolerance of 0.03 allows 60
  // either way.
  EXPECT_NEAR(head / 2000.0, 0.15, 0.03);
  EXPECT_NEAR(feet / 2000.0, 0.10, 0.03);
  EXPECT_FALSE(StringResources::GetSpecialExpresions(FallFacts{30, false, false, true}, 40).value_or("").empty())
      << "the swing guide counts as early up to GameConfig's level";
}

}  // namespace
