#include "engine/prefs/PlayerPrefs.h"
#include "game/GamePrefs.h"
#include "tests/game/PrefsFixture.h"

namespace {

using engine::PlayerPrefs;

class GamePrefsTest : public game::test::PrefsFixture {};

TEST_F(GamePrefsTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(GamePrefs::LastFinishedLevel(), -1);
  EXPECT_EQ(GamePrefs::LastFinishedBonusLevel(), -1);
  EXPECT_EQ(GamePrefs::LastPlayedLevel(), 0);
  EXPECT_EQ(GamePrefs::Coin(), 0);
  EXPECT_EQ(GamePrefs::DailyCoin(), 15);
  EXPECT_TRUE(GamePrefs::LastPlayedStacked().empty());
  EXPECT_EQ(GamePrefs::BonusLevelProgress(), 0.0f);
  EXPECT_EQ(GamePrefs::LastOpenAppVersion(), "0.0");
  EXPECT_FALSE(GamePrefs::UserRated());
  EXPECT_FALSE(GamePrefs::AskedNoti());
}

TEST_F(GamePrefsTest, CoinsNeverGoNegativeOrShrinkByANegativeAdd) {
  GamePrefs::AddCoin(9);
  GamePrefs::AddCoin(-5);
  GamePrefs::SpendCoin(10);
  EXPECT_EQ(GamePrefs::Coin(), 9);
  GamePrefs::SpendCoin(9);
  EXPECT_EQ(GamePrefs::Coin(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 0);
}

TEST_F(GamePrefsTest, PropertyRulesOnTheStoredValues) {
  GamePrefs::SetLastPlayedLevel(-3);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_LAST_PLAYED", 99), 0);
  GamePrefs::SetDailyCoin(7);
  EXPECT_EQ(PlayerPrefs::GetInt("DAILY_COIN"), 7);  // stored unchanged
  EXPECT_EQ(GamePrefs::DailyCoin(), 15);            // read with the floor
  GamePrefs::SetUserRated(true);
  EXPECT_EQ(PlayerPrefs::GetString("USER_RATED"), "1");
  EXPECT_TRUE(GamePrefs::UserRated());
}

TEST_F(GamePrefsTest, StackCheckpointRoundTripsAndParsesTolerantly) {
  GamePrefs::SetLastPlayedStacked({MedalType::Bronze, MedalType::Gold, MedalType::None});
  EXPECT_EQ(PlayerPrefs::GetString("LEVEL_STACKED"), "1,3,0");
  EXPECT_EQ(GamePrefs::LastPlayedStacked(),
            (std::vector<MedalType>{MedalType::Bronze, MedalType::Gold, MedalType::None}));
  PlayerPrefs::SetString("LEVEL_STACKED", "1,,x,2");
  EXPECT_EQ(GamePrefs::LastPlayedStacked(), (std::vector<MedalType>{MedalType::Bronze, MedalType::Silver}));
  GamePrefs::SetLastPlayedStacked({});
  EXPECT_EQ(PlayerPrefs::GetString("LEVEL_STACKED", "?"), "");
}

TEST_F(GamePrefsTest, ADamagedBooleanReadsAsItsDefault) {
  PlayerPrefs::SetString("ASKED_NOTI", "yes");
  EXPECT_FALSE(GamePrefs::AskedNoti());
  EXPECT_TRUE(GamePrefs::PrefsGetBool("ASKED_NOTI", true));
}

}  // namespace
