#include <algorithm>
#include <fstream>

#include "cheer/Cheerleader.h"
#include "game/ContentManager.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "tests/app/ScenarioFixture.h"

namespace {

using app_test::ScenarioFixture;

// examples/shop.json: after the first win she opens the shop, unlocks the mint outfit with a rewarded ad, buys
// it, leaves wearing it and runs on.
TEST_F(ScenarioFixture, TheShopExampleUnlocksAnOutfitWithAnAdBuysItAndPlaysOnWearingIt) {
  const nlohmann::json report = Play("shop.json");
  ASSERT_TRUE(report.is_object());
  const nlohmann::json& prefs = report["prefs"];
  EXPECT_EQ(prefs.value("_content_skin_mint_unlock", 0), 1);
  EXPECT_EQ(prefs.value("_content_skin_mint_bought", 0), 1);
  EXPECT_EQ(prefs.value("_content_skin_mint_new", 0), 0) << "an ad unlocks without the new dot";
  EXPECT_EQ(prefs.value("_contentgroup_skins_select", ""), "skin_mint");
  const ContentItemBase* mint = ContentManager::Instance()->Find("skin_mint");
  ASSERT_NE(mint, nullptr);
  // 166: the first level's medals, the coins she collected on its runs and the welcome coin.
  EXPECT_EQ(prefs.value("COIN", -1), 166 - mint->buyCost) << "the balance less the price";
  const std::vector<std::string> events = AnalyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "buy_content"), 1);
  std::ifstream sink(dir_ / "analytics-engine.jsonl");
  for (std::string line; std::getline(sink, line);) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("event", "") != "buy_content") continue;
    EXPECT_EQ(j["params"], (nlohmann::json{{"category", "Skin"}, {"name", "skin_mint"}, {"index", mint->Index()}}));
  }

  const LevelRoot* root = GameController::ActiveRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->levelIndex, 1);
  ASSERT_TRUE(root->currentCheerleader);
  EXPECT_EQ(root->currentCheerleader->contentPack().skin, mint);
  EXPECT_TRUE(root->currentCheerleader->hasBegun()) << "she plays on";
  EXPECT_FALSE(GameController::Current()->shop().isShopping());
}

}  // namespace
