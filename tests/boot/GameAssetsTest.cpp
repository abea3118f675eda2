#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/DataAssetRegistry.h"
#include "boot/GameAssets.h"
#include "game/GameBook.h"
#include "services/PublishingConfig.h"

#include <cstdlib>
#include "tests/game/PrefsFixture.h"

namespace {

class GameAssetsTest : public game::test::PrefsFixture {
 protected:
  GameAssetsTest() : previousRoot_(engine::Assets::Root()) {}
  ~GameAssetsTest() override { engine::Assets::SetRoot(previousRoot_); }
  std::filesystem::path previousRoot_;
};

// The store identity and SDK keys are settings of a release build, not data: the shipped data passes once
// a build supplies them, and names what is missing while it does not.
TEST_F(GameAssetsTest, TheShippedAssetsPassTheCheckOnceTheBuildSuppliesItsSettings) {
  std::vector<std::string> without = GameAssets::Check();
  ASSERT_EQ(without.size(), 1u);
  EXPECT_NE(without[0].find("PublishingConfig.json: NULL GOOGLE APP PACKAGE NAME"), std::string::npos) << without[0];

  ::setenv("BRINDLEWICK_PACKAGE_NAME", "studio.brindlewick.test", 1);
  ::setenv("BRINDLEWICK_APPLOVIN_KEY", "test-setting", 1);
  ::setenv("BRINDLEWICK_APPSFLYER_KEY", "test-setting", 1);
  QuorvinExtra::PublishingConfig::UnloadAll();
  std::vector<std::string> with = GameAssets::Check();
  ::unsetenv("BRINDLEWICK_PACKAGE_NAME");
  ::unsetenv("BRINDLEWICK_APPLOVIN_KEY");
  ::unsetenv("BRINDLEWICK_APPSFLYER_KEY");
  QuorvinExtra::PublishingConfig::UnloadAll();
  EXPECT_TRUE(with.empty()) << with.front();
}

TEST_F(GameAssetsTest, ADamagedCatalogueIsReportedWithItsFile) {
  std::filesystem::path root = dir_ / "assets";
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "data" / "GameBook.json") << R"({"levels": ["Missing"], "bonusLevels": 3})";
  engine::Assets::SetRoot(root);
  GameBook::UnloadAll();
  std::vector<std::string> problems = GameAssets::Check();
  bool namesBook = false, namesMissingLevel = false;
  for (const auto& p : problems) {
    namesBook |= p.find("GameBook.json") != std::string::npos && p.find("/bonusLevels") != std::string::npos;
    namesMissingLevel |= p.find("GAMEBOOK GOT NULL LEVEL") != std::string::npos;
  }
  EXPECT_TRUE(namesBook);
  EXPECT_TRUE(namesMissingLevel);
}

}  // namespace
