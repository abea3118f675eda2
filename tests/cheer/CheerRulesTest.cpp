// The pure rules of play: arc heights, the half-turn count and the landing judgement.

#include <gtest/gtest.h>

#include "cheer/CheerRig.h"
#include "cheer/CheerRigConfig.h"
#include "cheer/Cheerleader.h"

namespace {

using QuorvinExtra::PartType;

struct HeightCase {
  int levelIndex;
  float flips;
  int flipJumped;
  float expected;
};

TEST(CheerRigRules, ArcHeightsFollowTheLevelTheFlipsAndTheLaunchNumber) {
  const CheerRigConfig config;  // base 2.5, 1.5 per flip
  const HeightCase cases[] = {
      {0, 0.5f, 0, 5},           {0, 7.9f, 3, 5},            // first level: always 5
      {1, 0.5f, 0, 2.5f},        {1, 2.9f, 1, 5.5f},         // whole flips only: 2.9 counts 2
      {4, 2.0f, 2, 5.5f * 1.3f}, {4, 2.0f, 3, 5.5f * 1.4f},  // third launch x1.3, fourth x1.4
      {4, 2.0f, 7, 5.5f * 1.4f},
  };
  for (const HeightCase& c : cases) {
    EXPECT_FLOAT_EQ(CheerRig::FlipJumpHeight(c.levelIndex, c.flips, c.flipJumped, config), c.expected)
        << "level " << c.levelIndex << " flips " << c.flips << " launch " << c.flipJumped;
  }
}

TEST(CheerRigRules, OnlyForwardTurnsCountAndTheWrapIsTakenAsItComes) {
  EXPECT_FLOAT_EQ(CheerRig::FlipTurn(90, 0), 0.25f);          // a quarter turn forward
  EXPECT_FLOAT_EQ(CheerRig::FlipTurn(10, 40), 0);             // backwards adds nothing
  EXPECT_FLOAT_EQ(CheerRig::FlipTurn(359, 1), 358.0f / 360);  // backwards over the wrap: almost a turn
  EXPECT_FLOAT_EQ(CheerRig::FlipTurn(1, 359), 0);             // forwards over the wrap: nothing that frame
}

struct LandingCase {
  int levelIndex;
  bool bonus;
  float angle;
  float curl;
  PartType group;
  bool accepted;
};

TEST(CheerleaderRules, LandingAnglesAndLimbGroupsDependOnTheLevel) {
  const LandingCase cases[] = {
      {0, false, 55, 0, PartType::Head, true},  // first level: any limb, up to 55 forward
      {0, false, 55.5f, 0, PartType::Legs, false},
      {0, false, -45, 0, PartType::Arms, true},
      {0, false, -46, 0, PartType::Legs, false},
      {0, false, -59, 1, PartType::Legs, true},  // fully curled: 15 more backward lean
      {0, false, -61, 1, PartType::Legs, false},
      {1, false, 10, 0, PartType::Body, false},  // second and third levels: legs only
      {2, false, 50, 0, PartType::Legs, true},
      {3, false, 41, 0, PartType::Legs, false},  // from the fourth level: -35..40
      {3, false, 40, 0, PartType::Legs, true},
      {3, false, -36, 0, PartType::Legs, false},
      {3, false, -36, 0.2f, PartType::Legs, true},
      {5, true, 170, 0, PartType::Head, true},  // bonus: anything
  };
  for (const LandingCase& c : cases) {
    EXPECT_EQ(Cheerleader::AcceptsLanding(c.levelIndex, c.bonus, c.angle, c.curl, c.group), c.accepted)
        << "level " << c.levelIndex << " angle " << c.angle << " curl " << c.curl;
  }
}

}  // namespace
