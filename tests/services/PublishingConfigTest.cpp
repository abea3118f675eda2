/*
 * Checks the publishing settings at three points: the build check on hand-filled objects, the
 * asset committed in the repository, and the cached instance with environment settings laid over
 * it. OnBuildPostScript ties them together, since its text lists what is still unset and is empty
 * when nothing is. The fixture clears the settings variables before a test body runs, so a test
 * sees just the values it sets itself. Instance() keeps its first result until Unload, so
 * variables have to be set before the first call.
 */
#include "services/PublishingConfig.h"

#include "engine/assets/LoadReport.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::PublishingConfig;
using services::test::ScopedEnv;

class PublishingConfigTest : public services::test::ServicesFixture {};

// The expected text joins the failures with a comma and a line break, in the order package,
// AppsFlyer, AppLovin, whatever mix is missing. With the package filled and both keys empty it is
// the AppsFlyer line, then the AppLovin line.
TEST_F(PublishingConfigTest, BuildCheckNamesEachMissingSettingInOrder) {
  const std::string kKey22 = "abcdefghijklmnopqrstuv";
  const std::string kKey86(86, 'k');
  struct Case {
    std::string package, appsFlyer, appLovin, expected;
  } cases[] = {
      {"com.studio.brindlewick", kKey22, kKey86, ""},
      // A "?" anywhere fails, even with everything else filled in: it is the placeholder's mark.
      {"com.studio.???", kKey22, kKey86, "NULL GOOGLE APP PACKAGE NAME"},
      {"com.stu?dio.game", kKey22, kKey86, "NULL GOOGLE APP PACKAGE NAME"},
      {"", kKey22, kKey86, "NULL GOOGLE APP PACKAGE NAME"},
      {"com.studio.brindlewick", "", kKey86, "NULL APPSFLYER KEY"},
      {"com.studio.brindlewick", "", "", "NULL APPSFLYER KEY,\nNULL APPLOVIN KEY"},
      {"com.studio.???", "", "", "NULL GOOGLE APP PACKAGE NAME,\nNULL APPSFLYER KEY,\nNULL APPLOVIN KEY"},
  };
  for (const Case& c : cases) {
    PublishingConfig config;
    config.googleAppPackageName = c.package;
    config.appsFlyerDevKey = c.appsFlyer;
    config.appLovinKey = c.appLovin;
    EXPECT_EQ(config.OnBuildPostScript(), c.expected) << "package '" << c.package << "'";
  }
}

TEST_F(PublishingConfigTest, TheCommittedAssetLoadsCleanlyAndHoldsNoRealKeys) {
  engine::LoadReport report;
  std::unique_ptr<PublishingConfig> config = PublishingConfig::Load(PublishingConfig::kAssetName, report);
  ASSERT_NE(config, nullptr);
  // A load can return an object and still report issues, so the pointer and the report are checked
  // separately.
  EXPECT_TRUE(report.issues().empty());
  EXPECT_TRUE(config->adsEnabled);
  EXPECT_EQ(config->interstitialInterval, 30);
  EXPECT_EQ(config->interstitialIntervalPostRewarded, 30);
  // Keys come from the build's settings; the file in the repository must fail the build check on its own.
  EXPECT_EQ(config->OnBuildPostScript(), "NULL GOOGLE APP PACKAGE NAME,\nNULL APPSFLYER KEY,\nNULL APPLOVIN KEY");
}

TEST_F(PublishingConfigTest, EnvironmentSettingsReplaceThePlaceholdersWithoutBeingLogged) {
  ScopedEnv package(PublishingConfig::kPackageNameVariable, "com.studio.brindlewick");
  ScopedEnv appLovin(PublishingConfig::kAppLovinKeyVariable, "AL_secret_value_0123456789");
  ScopedEnv appsFlyer(PublishingConfig::kAppsFlyerKeyVariable, "");  // empty: overrides nothing
  const PublishingConfig* config = PublishingConfig::Instance();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->googleAppPackageName, "com.studio.brindlewick");
  EXPECT_EQ(config->appLovinKey, "AL_secret_value_0123456789");
  EXPECT_EQ(config->appsFlyerDevKey, "");
  // The empty variable left its key unset, so the build check names that one setting and no other.
  EXPECT_EQ(config->OnBuildPostScript(), "NULL APPSFLYER KEY");
  // The log tells which field was overridden and by which variable; the two checks after it make
  // sure that neither value is written out.
  EXPECT_TRUE(LogContains("appLovinKey (BRINDLEWICK_APPLOVIN_KEY)"));
  EXPECT_FALSE(LogContains("AL_secret_value_0123456789"));
  EXPECT_FALSE(LogContains("com.studio.brindlewick"));
  // Cached for the run: a later change of the environment does not move the settings under the game.
  ScopedEnv later(PublishingConfig::kAppLovinKeyVariable, "changed");
  // Compares pointers, not contents: the same object has to come back.
  EXPECT_EQ(PublishingConfig::Instance(), config);
  // Dropping the cached asset makes the next Instance() read the environment again, where the
  // later value is still in force. The pointer in config is not used after this.
  PublishingConfig::Unload(PublishingConfig::kAssetName);
  EXPECT_EQ(PublishingConfig::Instance()->appLovinKey, "changed");
}

}  // namespace
