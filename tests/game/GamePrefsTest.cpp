/*
 * Checks the stored form of the player's values against what the game reads back, usually by
 * writing one side through PlayerPrefs with the raw key and reading the other through GamePrefs.
 * Between them the cases separate corrections made on writing from those made on reading. A stored
 * value out of range is brought into it, in most cases with a single warning in the run log, so a
 * case that counts warnings clears the log first.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/GamePrefs.h"
#include "tests/game/PrefsFixture.h"

namespace {

using engine::PlayerPrefs;

class GamePrefsTest : public game::test::PrefsFixture {};

TEST_F(GamePrefsTest, AFreshInstallReadsTheDefaults) {
  // -1 stands for no level finished, so that last finished + 1 is 0, the first level to play.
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
  // A purchase that costs more than the 9 coins held takes nothing at all, rather than emptying
  // the balance.
  GamePrefs::SpendCoin(10);
  EXPECT_EQ(GamePrefs::Coin(), 9);
  GamePrefs::SpendCoin(9);
  EXPECT_EQ(GamePrefs::Coin(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 0);
}

TEST_F(GamePrefsTest, PropertyRulesOnTheStoredValues) {
  GamePrefs::SetLastPlayedLevel(-3);
  // The fallback 99 would show up if nothing had been stored, so 0 proves that the setter corrects
  // -3 before writing.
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
  // The empty field and the x are left out, not read as a None medal, so four fields give two
  // medals.
  PlayerPrefs::SetString("LEVEL_STACKED", "1,,x,2");
  EXPECT_EQ(GamePrefs::LastPlayedStacked(), (std::vector<MedalType>{MedalType::Bronze, MedalType::Silver}));
  GamePrefs::SetLastPlayedStacked({});
  EXPECT_EQ(PlayerPrefs::GetString("LEVEL_STACKED", "?"), "");
}

TEST_F(GamePrefsTest, ADamagedBooleanReadsAsItsDefault) {
  PlayerPrefs::SetString("ASKED_NOTI", "yes");
  EXPECT_FALSE(GamePrefs::AskedNoti());
  // The same damaged text gives false above and true here, so the result is the caller's default
  // and not a reading of the text.
  EXPECT_TRUE(GamePrefs::PrefsGetBool("ASKED_NOTI", true));
}

}  // namespace

namespace {

// The log lines of the run that came from GamePrefs.
std::vector<std::string> GamePrefsWarnings() {
  std::vector<std::string> lines;
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    // rfind with a start position of 0 can match only at the very beginning, so this is a
    // starts-with test.
    if (line.level == engine::LogLevel::Warning && line.text.rfind("GamePrefs: ", 0) == 0) lines.push_back(line.text);
  }
  return lines;
}

TEST_F(GamePrefsTest, StoredValuesOutsideWhatTheGameCanMeanAreClampedWithOneWarning) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  // Each row writes a raw integer under the key and reads it through the accessor. A daily coin
  // under 15 is raised without a warning, since the setter stores small amounts as they are; the
  // other corrected values warn.
  const struct {
    const char* key;
    int stored;
    int (*read)();
    int expected;
    bool warns;
  } cases[] = {
      {"LEVEL_LAST_FINISHED", 100000000, &GamePrefs::LastFinishedLevel, 100000000, false},
      {"LEVEL_LAST_FINISHED", kIntMax, &GamePrefs::LastFinishedLevel, GamePrefs::kMaxLevelIndex, true},
      {"LEVEL_LAST_FINISHED", -5, &GamePrefs::LastFinishedLevel, -1, true},
      {"LEVEL_LAST_PLAYED", -3, &GamePrefs::LastPlayedLevel, 0, true},
      {"LEVEL_LAST_PLAYED", kIntMax, &GamePrefs::LastPlayedLevel, GamePrefs::kMaxLevelIndex, true},
      {"BONUS_LEVEL_LAST_FINISHED", kIntMin, &GamePrefs::LastFinishedBonusLevel, -1, true},
      {"BONUS_LEVEL_LAST_PLAYED", -1, &GamePrefs::LastPlayedBonusLevel, 0, true},
      {"COIN", 50796, &GamePrefs::Coin, 50796, false},
      {"COIN", -40, &GamePrefs::Coin, 0, true},
      {"COIN", kIntMax, &GamePrefs::Coin, GamePrefs::kMaxCoin, true},
      {"DAILY_COIN", 7, &GamePrefs::DailyCoin, 15, false},
      {"DAILY_COIN", kIntMin, &GamePrefs::DailyCoin, 15, false},
      {"DAILY_COIN", kIntMax, &GamePrefs::DailyCoin, GamePrefs::kMaxCoin, true},
      {"DAILY_COIN_LAST_RECEIVED", -1, &GamePrefs::DailyCoinLastReceived, 0, true},
      {"DAILY_COIN_LAST_RECEIVED", kIntMax, &GamePrefs::DailyCoinLastReceived, GamePrefs::kMaxDayNumber, true},
      {"PROGRESS_CHEST_KEYS", 3, &GamePrefs::ChestKeys, 3, false},
      {"PROGRESS_CHEST_KEYS", 9, &GamePrefs::ChestKeys, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    engine::Log::ClearRunLog();
    PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(c.read(), c.expected);  // the HUD reads every frame: still one line
    const std::vector<std::string> warnings = GamePrefsWarnings();
    ASSERT_EQ(warnings.size(), c.warns ? 1u : 0u);
    if (c.warns) {
      EXPECT_NE(warnings[0].find(std::string("'") + c.key + "' holds " + std::to_string(c.stored)), std::string::npos)
          << warnings[0];
      EXPECT_NE(warnings[0].find("using " + std::to_string(c.expected)), std::string::npos) << warnings[0];
    }
    PlayerPrefs::DeleteKey(c.key);
  }
}

TEST_F(GamePrefsTest, BonusProgressAndMedalsAreBroughtIntoRange) {
  const struct {
    float stored;
    float expected;
  } progress[] = {{0.5f, 0.5f}, {7.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : progress) {
    engine::Log::ClearRunLog();
    PlayerPrefs::SetFloat("PROGRESS_BONUS_LEVEL", c.stored);
    EXPECT_EQ(GamePrefs::BonusLevelProgress(), c.expected) << c.stored;
    // NaN equals nothing, not even itself, so its row falls on the side that expects a warning, as
    // do the two values that get clamped.
    EXPECT_EQ(GamePrefsWarnings().size(), c.stored == c.expected ? 0u : 1u) << c.stored;
  }

  using M = MedalType;
  // Numbers past the medal range go to its nearest end: 9 becomes Gold and -2 None. The last row
  // is a 2 followed by 600 commas; empty fields are skipped and do not count as medals, so nothing
  // is cut and no warning comes.
  const struct {
    std::string stored;
    std::vector<MedalType> expected;
    bool warns;
  } stacked[] = {
      {"1,3,0", {M::Bronze, M::Gold, M::None}, false},
      {"1,9,-2", {M::Bronze, M::Gold, M::None}, true},
      {"2147483647", {M::Gold}, true},
      {std::string(2 * 300, ',').replace(0, 0, "2"), {M::Silver}, false},
  };
  for (const auto& c : stacked) {
    engine::Log::ClearRunLog();
    PlayerPrefs::SetString("LEVEL_STACKED", c.stored);
    EXPECT_EQ(GamePrefs::LastPlayedStacked(), c.expected) << c.stored;
    EXPECT_EQ(GamePrefsWarnings().size(), c.warns ? 1u : 0u) << c.stored;
  }
  // One medal and 300 more make 301, over the limit. The list is cut to kMaxStacked, with one
  // warning for the whole list instead of one for each medal dropped.
  std::string many = "3";
  for (int i = 0; i < 300; ++i) many += ",3";
  engine::Log::ClearRunLog();
  PlayerPrefs::SetString("LEVEL_STACKED", many);
  EXPECT_EQ(GamePrefs::LastPlayedStacked(), std::vector<MedalType>(GamePrefs::kMaxStacked, M::Gold));
  ASSERT_EQ(GamePrefsWarnings().size(), 1u);
  EXPECT_NE(GamePrefsWarnings()[0].find("'LEVEL_STACKED'"), std::string::npos);
}

TEST_F(GamePrefsTest, CoinsSaturateInsteadOfWrapping) {
  engine::Log::ClearRunLog();
  GamePrefs::AddCoin(GamePrefs::kMaxCoin - 5);
  GamePrefs::AddCoin(100);
  EXPECT_EQ(GamePrefs::Coin(), GamePrefs::kMaxCoin);
  // The balance is already full, so adding the largest int would overflow a plain int sum; the
  // limit has to hold even then.
  GamePrefs::AddCoin(std::numeric_limits<int>::max());
  EXPECT_EQ(GamePrefs::Coin(), GamePrefs::kMaxCoin);
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), GamePrefs::kMaxCoin);
  GamePrefs::SpendCoin(GamePrefs::kMaxCoin);
  EXPECT_EQ(GamePrefs::Coin(), 0);
  GamePrefs::SetDailyCoin(std::numeric_limits<int>::max());
  EXPECT_EQ(PlayerPrefs::GetInt("DAILY_COIN"), GamePrefs::kMaxCoin);
  GamePrefs::SetLastFinishedLevel(std::numeric_limits<int>::max());
  EXPECT_EQ(GamePrefs::LastFinishedLevel() + 1, GamePrefs::kMaxLevelIndex + 1);  // the next level still fits
  // The setters limit values before storing them, so the reads above find nothing out of range and
  // log nothing.
  EXPECT_TRUE(GamePrefsWarnings().empty());
}

// A balance the store holds in another kind: read when nothing is lost, else the default with the old value kept.
TEST_F(GamePrefsTest, ACoinBalanceStoredAsTextIsStillTheBalance) {
  PlayerPrefs::SetString("COIN", "50796");
  EXPECT_EQ(GamePrefs::Coin(), 50796);
  // AddCoin has to start from the same reading of the text; if it took the balance as 0, this
  // would leave 4 coins.
  GamePrefs::AddCoin(4);
  EXPECT_EQ(GamePrefs::Coin(), 50800);
}

}  // namespace
