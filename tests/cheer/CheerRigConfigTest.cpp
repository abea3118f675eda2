/*
 * Checks how the run's time and distance follow from the config's fields, and that the shared
 * settings load with their shipped values.
 */
#include <gtest/gtest.h>

#include "cheer/CheerRigConfig.h"
#include "engine/core/Log.h"
#include "tests/support/QuietLog.h"

namespace {

TEST(CheerRigConfigTest, RunDistanceFollowsSpeedAndTime) {
  CheerRigConfig c;
  EXPECT_FLOAT_EQ(c.RunActualTime(), 3.2f);  // 4 s of run at the 1.25 speed-up
  EXPECT_FLOAT_EQ(c.RunDistance(), 6.4f);
  c.runSpeed = 3;
  c.runAnimMult = 2;
  // 4 s at speed-up 2 lasts 2 s, times speed 3.
  EXPECT_FLOAT_EQ(c.RunDistance(), 6.0f);
}

TEST(CheerRigConfigTest, TheShippedAssetLoads) {
  support::QuietLog quiet;
  const CheerRigConfig& c = CheerRigConfig::Settings();
  EXPECT_EQ(c.stackingBodySize, engine::Vec3(0, 1.9f, 1.07f));
  EXPECT_TRUE(CheerRigConfig::IsCached("CheerRigConfig"));
}

}  // namespace
