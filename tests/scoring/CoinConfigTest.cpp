/*
 * Checks how a growth formula turns an index into a number, and how a coin configuration turns
 * such formulas into whole coin amounts. Value and Reward build the formulas, so each test spells
 * out just the parameters it depends on. The formula tests read the raw float and its text form.
 * The CoinConfig tests put the same formulas into the configuration's fields, where rounding to
 * int and limiting to the allowed range come on top.
 */
#include <gtest/gtest.h>

#include "scoring/CoinConfig.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

using QuorvinExtra::IncrementValue;

IncrementValue Value(IncrementValue::Type type, float start, float delta,
                     IncrementValue::ClampType clamp = IncrementValue::ClampType::None, float lo = 0, float hi = 0) {
  IncrementValue v;
  v.type = type;
  v.start = start;
  v.delta = delta;
  v.clampType = clamp;
  v.range = {lo, hi};
  return v;
}

TEST(IncrementValueTest, GrowsAndClamps) {
  // Add is start + delta * x: 5 + 1.5 * 3 = 9.5, while index 20 would give 35 and is cut to the
  // upper bound 20.
  IncrementValue add = Value(IncrementValue::Type::Add, 5, 1.5f, IncrementValue::ClampType::Both, 5, 20);
  EXPECT_FLOAT_EQ(add.GetValue(0), 5);
  EXPECT_FLOAT_EQ(add.GetValue(3), 9.5f);
  EXPECT_FLOAT_EQ(add.GetValue(20), 20);
  // Mult is start * delta^x, here 10 * 1.1 * 1.1.
  EXPECT_NEAR(Value(IncrementValue::Type::Mult, 10, 1.1f).GetValue(2), 12.1f, 1e-4);
  EXPECT_FLOAT_EQ(Value(IncrementValue::Type::Pow, 2, 0.5f).GetValue(4), 4.0f);
  // The raw value is 0 - 10 = -10, raised to the lower bound 3; clamp Min leaves the 9 unused.
  EXPECT_FLOAT_EQ(Value(IncrementValue::Type::Add, 0, -1, IncrementValue::ClampType::Min, 3, 9).GetValue(10), 3);
  EXPECT_FLOAT_EQ(IncrementValue{}.GetValue(7), 0);  // the defaults are the constant 0
}

TEST(IncrementValueTest, FormulaReadout) {
  EXPECT_EQ(Value(IncrementValue::Type::Add, 10, 2, IncrementValue::ClampType::Both, 10, 50).GetFormula(),
            "f(x) = 10 + 2*x , 10 <= f(x) <= 50");
  // Only the bound that the clamp type enforces is printed, so the lower 0 is left out.
  EXPECT_EQ(Value(IncrementValue::Type::Mult, 3, 1.5f, IncrementValue::ClampType::Max, 0, 9).GetFormula(),
            "f(x) = 3 * 1.5^x , f(x) <= 9");
}

// A delta of 0 makes the reward the same at every level.
CoinConfig::MedalReward Reward(MedalType m, float v) { return {m, Value(IncrementValue::Type::Add, v, 0)}; }

TEST(CoinConfigTest, MedalRewardsRoundHalfToEvenAndSkipMedalsWithoutEntry) {
  CoinConfig c;
  // Gold, None, Bronze and Gold add up to 30 + 0 + 10 + 30 = 70: a repeated medal pays each time.
  c.medalRewards = {Reward(MedalType::Bronze, 10), Reward(MedalType::Silver, 20), Reward(MedalType::Gold, 30)};
  EXPECT_EQ(c.CalculateMedalRewards({MedalType::Gold, MedalType::None, MedalType::Bronze, MedalType::Gold}, 0,
                                    LevelType::Normal),
            70);
  EXPECT_EQ(c.CalculateMedalRewards({}, 0, LevelType::Normal), 0);
  EXPECT_EQ(c.CalculateMedalRewards({MedalType::Gold}, 0, LevelType::Bonus), 0);  // bonus table is empty
  // Both halves are exact in a float, so the tie rule alone decides: 12.5 goes down to 12 and 13.5
  // up to 14.
  c.medalRewards = {Reward(MedalType::Bronze, 12.5f), Reward(MedalType::Silver, 13.5f)};
  EXPECT_EQ(c.CalculateMedalRewards({MedalType::Bronze}, 0, LevelType::Normal), 12);
  EXPECT_EQ(c.CalculateMedalRewards({MedalType::Silver}, 0, LevelType::Normal), 14);
  auto table = c.CalculateMedalRewards(0, LevelType::Normal);
  EXPECT_EQ(table.at(MedalType::Bronze), 12);
  EXPECT_EQ(table.at(MedalType::Silver), 14);
}

TEST(CoinConfigTest, FreeChestAndDailyAmounts) {
  CoinConfig c;
  c.freeCoin = Value(IncrementValue::Type::Mult, 10, 1.1f);
  // Free coins drop the fraction: 3.9 pays 3, where the medal rounding would pay 4.
  c.bonusFreeCoin = Value(IncrementValue::Type::Add, 3.9f, 0);
  c.bonusChestCoin = Value(IncrementValue::Type::Add, 100, 10);
  // The daily amount rounds up instead: 10% of 71 is 7.1, which pays 8.
  c.dailyCoinAddPercentage = Value(IncrementValue::Type::Add, 0.1f, 0);
  EXPECT_EQ(c.CalculateFreeCoin(2, LevelType::Normal), 12);
  EXPECT_EQ(c.CalculateFreeCoin(2, LevelType::Bonus), 3);
  EXPECT_EQ(c.CalculateBonusChestCoin(2), 120);
  EXPECT_EQ(c.CalculateDailyCoinAdd(71, 0, LevelType::Normal), 8);
}

// A formula without a cap reaches any float at a late level (found by fuzzing: a skip price of 5 per level is
// 5e9 at level 10^9, past what an int holds); one with no number at all gives NaN. Every amount stays within
// the purse's range, NaN counting as nothing.
TEST(CoinConfigTest, AmountsFromRunawayFormulasStayInRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    IncrementValue value;
    int expected;
  };
  // The limit is symmetric, so a formula falling without end stops at -kMax.
  const int kMax = CoinConfig::kMaxAmount;
  for (const Case& c :
       {Case{Value(IncrementValue::Type::Add, 5, 5), kMax}, Case{Value(IncrementValue::Type::Add, 0, -5), -kMax},
        Case{Value(IncrementValue::Type::Mult, 10, 3), kMax}, Case{Value(IncrementValue::Type::Add, inf, 0), kMax},
        Case{Value(IncrementValue::Type::Add, nan, 0), 0}}) {
    CoinConfig config;
    config.buySkipCost = c.value;
    config.freeCoin = c.value;
    config.bonusChestCoin = c.value;
    config.medalRewards = {{MedalType::Gold, c.value}};
    config.dailyCoinAddPercentage = c.value;
    EXPECT_EQ(config.GetBuySkipCost(1'000'000'000), c.expected);
    EXPECT_EQ(config.CalculateFreeCoin(1'000'000'000, LevelType::Normal), c.expected);
    EXPECT_EQ(config.CalculateBonusChestCoin(1'000'000'000), c.expected);
    // The total has to be limited too, not just each medal: 256 golds worth kMax each still pay
    // kMax.
    EXPECT_EQ(
        config.CalculateMedalRewards(std::vector<MedalType>(256, MedalType::Gold), 1'000'000'000, LevelType::Normal),
        c.expected);
    EXPECT_EQ(config.CalculateMedalRewards(1'000'000'000, LevelType::Normal).at(MedalType::Gold), c.expected);
    EXPECT_EQ(config.CalculateDailyCoinAdd(1000, 1'000'000'000, LevelType::Normal), c.expected);
  }
}

}  // namespace
