/*
 * Runs the asset check on the shipped files and on a deliberately damaged book in a temporary
 * root, with the fixture restoring the global asset root after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/assets/DataAssetRegistry.h"
#include "game/GameAssets.h"
#include "game/GameBook.h"
#include "tests/game/PrefsFixture.h"

namespace {

class GameAssetsTest : public game::test::PrefsFixture {
 protected:
  GameAssetsTest() : previousRoot_(engine::Assets::Root()) {}
  ~GameAssetsTest() override {
    engine::Assets::SetRoot(previousRoot_);
    GameBook::UnloadAll();
  }
  std::filesystem::path previousRoot_;
};

TEST_F(GameAssetsTest, TheShippedAssetsPassTheCheck) {
  std::vector<std::string> problems = GameAssets::Check();
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(GameAssetsTest, ADamagedCatalogueIsReportedWithItsFile) {
  std::filesystem::path root = dir_ / "assets";
  std::filesystem::create_directories(root / "data");
  std::ofstream(root / "data" / "GameBook.json") << R"({"levels": ["Missing"], "bonusLevels": 3})";
  engine::Assets::SetRoot(root);
  // Drops books already loaded, so the check reads the damaged file under the new root.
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
