// The pure rules of play: arc heights, the half-turn count and the landing judgement.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cheer/CheerRigConfig.h"
#include "cheer/CheerRules.h"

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
    EXPECT_FLOAT_EQ(CheerRules::FlipJumpHeight(c.levelIndex, c.flips, c.flipJumped, config), c.expected)
        << "level " << c.levelIndex << " flips " << c.flips << " launch " << c.flipJumped;
  }
}

struct TurnCase {
  const char* what;
  std::vector<float> eulerZ;  // the hip's Euler z in successive frames, as read back (degrees in [0, 360))
  float turns;                // what the frames add to the flip count
};

// Forward frames of `step` degrees (z decreasing) from `from`, `frames` of them, wrapped into [0, 360).
std::vector<float> Spin(float from, float step, int frames) {
  std::vector<float> z;
  for (int i = 0; i <= frames; ++i)
    z.push_back(std::fmod(std::fmod(from - step * static_cast<float>(i), 360.0f) + 360.0f, 360.0f));
  return z;
}

float Count(const std::vector<float>& z) {
  float turns = 0;
  for (size_t i = 1; i < z.size(); ++i) turns += CheerRules::FlipTurn(z[i - 1], z[i]);
  return turns;
}

TEST(CheerRigRules, OnlyForwardTurnsCountAndTheSeamAt360IsJustAnotherStep) {
  const TurnCase cases[] = {
      {"a quarter turn forward", {90, 0}, 0.25f},
      {"backwards adds nothing", {10, 40}, 0},
      // A wobble of 0.4 degrees either way across the seam: only its forward half counts, never a flip.
      {"a backward wobble across the seam", {359.8f, 0.2f, 359.8f}, 0.4f / 360},
      {"a forward wobble across the seam", {0.2f, 359.8f, 0.2f}, 0.4f / 360},
      {"forwards across the seam in one frame", {1, 359}, 2.0f / 360},
      {"backwards across the seam in one frame", {359, 1}, 0},
      {"a whole turn forward through the seam", Spin(10, 30, 12), 1},
      {"a whole turn forward from the seam", Spin(0, 15, 24), 1},
      {"a whole turn backward through the seam", Spin(10, -30, 12), 0},
      {"two and a half turns forward", Spin(200, 20, 45), 2.5f},
  };
  for (const TurnCase& c : cases) EXPECT_NEAR(Count(c.eulerZ), c.turns, 1e-4f) << c.what;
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
    EXPECT_EQ(CheerRules::AcceptsLanding(c.levelIndex, c.bonus, c.angle, c.curl, c.group), c.accepted)
        << "level " << c.levelIndex << " angle " << c.angle << " curl " << c.curl;
  }
}

}  // namespace
