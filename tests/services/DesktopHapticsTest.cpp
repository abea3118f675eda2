// The desktop haptics backend records every haptic with the real time it was played; without a game
// controller (or before the haptics engine is prepared) that is all it does.

#include <gtest/gtest.h>

#include "services/backends/DesktopHaptics.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using QuorvinExtra::DesktopHaptics;
using QuorvinExtra::HapticType;

class DesktopHapticsTest : public ServicesFixture {};

TEST_F(DesktopHapticsTest, RecordsKindAndRealTimeOfEachHaptic) {
  // Not prepared: the controller subsystem stays shut, so no developer's pad rumbles during the tests.
  DesktopHaptics haptics;
  Step(6, 0.05);
  haptics.Play(HapticType::Success);
  Step(2, 0.05);
  haptics.Play(HapticType::Failure);
  ASSERT_EQ(haptics.records().size(), 2u);
  EXPECT_EQ(haptics.records()[0].kind, HapticType::Success);
  EXPECT_NEAR(haptics.records()[0].time, 0.3, 1e-5);
  EXPECT_EQ(haptics.records()[1].kind, HapticType::Failure);
  EXPECT_NEAR(haptics.records()[1].time, 0.4, 1e-5);
  haptics.ClearRecords();
  EXPECT_TRUE(haptics.records().empty());
}

TEST_F(DesktopHapticsTest, PrepareAndReleaseAreRepeatable) {
  DesktopHaptics haptics;
  haptics.Prepare();
  haptics.Prepare();
  EXPECT_TRUE(haptics.prepared());
  haptics.Release();
  haptics.Release();
  EXPECT_FALSE(haptics.prepared());
  haptics.Play(HapticType::LightImpact);  // released: recorded, never sent anywhere
  EXPECT_EQ(haptics.records().size(), 1u);
}

}  // namespace
}  // namespace services::test
