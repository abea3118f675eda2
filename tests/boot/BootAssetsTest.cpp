// The start-up data assets as committed: they load without a single problem.

#include "boot/BootScene.h"
#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/LoadReport.h"
#include "tests/services/ServicesFixture.h"
#include "toolkit/PreloadObjectsResource.h"
#include "toolkit/ScriptingDefineResource.h"

namespace {

class BootAssetsTest : public services::test::ServicesFixture {};

TEST_F(BootAssetsTest, EveryStartUpAssetIsRegisteredAndLoadsCleanly) {
  BootScene::Register();
  for (const char* name : {"PreloadObjects", "ScriptingDefineResource", "PublishingConfig"}) {
    // Each name gets a fresh report, so an issue found in one asset is not counted against the
    // next.
    engine::LoadReport report;
    EXPECT_TRUE(engine::DataAssetRegistry::Validate(name, report)) << name;
    // Checked apart from the result of Validate, so an asset that loads but leaves an issue in the
    // report fails too.
    EXPECT_TRUE(report.issues().empty()) << name;
  }
  const auto* preload = QuorvinExtra::PreloadObjectsResource::Instance();
  ASSERT_NE(preload, nullptr);
  // The asset is expected to load with an empty list, so an entry added to it has to be matched
  // here.
  EXPECT_TRUE(preload->preloadObjects.empty());
  const auto* defines = QuorvinExtra::ScriptingDefineResource::Instance();
  ASSERT_NE(defines, nullptr);
  // The seven flags are joined into one condition, so a single one switched off fails the check.
  EXPECT_TRUE(defines->useEasyMobilePro && defines->useAnalytics && defines->useAppLovin && defines->useAppsFlyer &&
              defines->useFacebook && defines->useGPGS && defines->useGameAnalytics);
}

}  // namespace
