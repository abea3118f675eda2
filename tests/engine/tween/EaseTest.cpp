#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float at25, at50, at75;
};

// Reference values of the Penner formulas (overshoot 1.70158), worked out independently of the code.
const std::vector<EaseCase> kCases = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InSine, 0.07612f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.92388f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.18259f},
    {Ease::OutBack, 0.81741f, 1.087697f, 1.064137f},
    {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
};

TEST(EaseTest, MatchesTheStandardFormulasAtKnownPoints) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.at25, 2e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.at50, 2e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.at75, 2e-5f);
  }
}

TEST(EaseTest, EveryEaseStartsAtZeroAndLandsExactlyOnOne) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    // Outside the range the ends hold, so a caller that overshoots in time does not overshoot in value.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
  }
}

}  // namespace
}  // namespace engine
