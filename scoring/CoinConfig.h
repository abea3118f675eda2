#pragma once
// Every coin amount of the game, each a function of the 0-based level index.

#include <map>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/LevelType.h"
#include "scoring/MedalType.h"
#include "toolkit/IncrementValue.h"

class CoinConfig : public engine::DataAsset<CoinConfig> {
 public:
  /// The largest amount (reward, price, daily gift) a formula gives, either way: a formula that grows without
  /// a cap, or gives no number at all (NaN counts as 0), is brought into range before it becomes coins.
  static constexpr int kMaxAmount = 1'000'000'000;

  static constexpr const char* kAssetName = "CoinConfig";

  /// Coins per medal.
  struct MedalReward {
    MedalType medal = MedalType::None;
    QuorvinExtra::IncrementValue value;
    static void Describe(engine::FieldList<MedalReward>& f) {
      f.Add("medal", &MedalReward::medal).Add("value", &MedalReward::value);
    }
  };

  float bonusLevelMultiplier = 4;  // kept for the data format; not read
  QuorvinExtra::IncrementValue freeCoin;
  QuorvinExtra::IncrementValue bonusFreeCoin;
  QuorvinExtra::IncrementValue bonusChestCoin;
  std::vector<MedalReward> medalRewards;
  std::vector<MedalReward> bonusMedalRewards;
  QuorvinExtra::IncrementValue buySkipCost;
  /// Floor of the daily coin gift.
  int startDailyCoin = 15;
  /// Fraction of a level reward added to the daily gift.
  QuorvinExtra::IncrementValue dailyCoinAddPercentage;

  /// Coins of one coin picked up (truncated).
  int CalculateFreeCoin(int level, LevelType type) const;
  /// Coins of the bonus chest (truncated).
  int CalculateBonusChestCoin(int level) const;
  /// The level's reward for these medals: per medal the table's value rounded half to even; medals
  /// without a table entry pay nothing.
  int CalculateMedalRewards(const std::vector<MedalType>& medals, int level, LevelType levelType) const;
  /// Coins per medal of the table, for the objective display.
  std::map<MedalType, int> CalculateMedalRewards(int level, LevelType levelType) const;
  /// How much a won level adds to the daily gift (rounded up).
  int CalculateDailyCoinAdd(int medalReward, int level, LevelType levelType) const;
  /// Price of a skip (truncated).
  int GetBuySkipCost(int lvlIndex) const;

  static void Describe(engine::FieldList<CoinConfig>& f);
};
