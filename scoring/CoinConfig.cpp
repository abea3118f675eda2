/*
 * Evaluates level-dependent formulas and turns their float results into whole coins. Where a
 * normal and a bonus formula both exist, the level type picks one. Each calculation then rounds in
 * its own way (toward zero, half to even, or up) and ends in ToAmount, which bounds the result.
 */
#include "scoring/CoinConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// NaN is tested first because clamp would let it through and casting it to int is undefined.
// Clamping before the cast keeps huge values in int range: 5e12 becomes 1000000000.
int ToAmount(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -double(CoinConfig::kMaxAmount), double(CoinConfig::kMaxAmount)));
}
int Truncate(float v) { return ToAmount(std::trunc(v)); }
// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return ToAmount(std::nearbyint(v)); }
}  // namespace

void CoinConfig::Describe(engine::FieldList<CoinConfig>& f) {
  f.Add("bonusLevelMultiplier", &CoinConfig::bonusLevelMultiplier)
      .Add("freeCoin", &CoinConfig::freeCoin)
      .Add("bonusFreeCoin", &CoinConfig::bonusFreeCoin)
      .Add("bonusChestCoin", &CoinConfig::bonusChestCoin)
      .Add("medalRewards", &CoinConfig::medalRewards)
      .Add("bonusMedalRewards", &CoinConfig::bonusMedalRewards)
      .Add("buySkipCost", &CoinConfig::buySkipCost)
      .Add("startDailyCoin", &CoinConfig::startDailyCoin)
      .Add("dailyCoinAddPercentage", &CoinConfig::dailyCoinAddPercentage);
}

int CoinConfig::CalculateFreeCoin(int level, LevelType type) const {
  return Truncate((type == LevelType::Bonus ? bonusFreeCoin : freeCoin).GetValue(level));
}

int CoinConfig::CalculateBonusChestCoin(int level) const { return Truncate(bonusChestCoin.GetValue(level)); }

int CoinConfig::CalculateMedalRewards(const std::vector<MedalType>& medals, int level, LevelType levelType) const {
  const auto& table = levelType == LevelType::Bonus ? bonusMedalRewards : medalRewards;
  std::map<MedalType, int> groups;
  for (MedalType m : medals) ++groups[m];
  int64_t sum = 0;  // at most 2^31 medals of 10^9 each: no overflow before the clamp
  for (auto [medal, count] : groups) {
    for (const MedalReward& r : table) {
      if (r.medal == medal) {
        // Rounded per medal, before multiplying: three medals at 2.5 pay 3 * 2 = 6, not 8. The
        // break makes the first entry for a medal win, matching the other overload.
        sum += int64_t(count) * RoundHalfEven(r.value.GetValue(level));
        break;
      }
    }
  }
  return ToAmount(static_cast<double>(sum));
}

std::map<MedalType, int> CoinConfig::CalculateMedalRewards(int level, LevelType levelType) const {
  std::map<MedalType, int> out;
  for (const MedalReward& r : levelType == LevelType::Bonus ? bonusMedalRewards : medalRewards) {
    out.emplace(r.medal, RoundHalfEven(r.value.GetValue(level)));  // a medal named twice keeps its first entry
  }
  return out;
}

int CoinConfig::CalculateDailyCoinAdd(int medalReward, int level, LevelType) const {
  // A fraction of 0.25 on a reward of 15 gives 3.75, so 4 coins.
  return ToAmount(std::ceil(dailyCoinAddPercentage.GetValue(level) * static_cast<float>(medalReward)));
}

int CoinConfig::GetBuySkipCost(int lvlIndex) const { return Truncate(buySkipCost.GetValue(lvlIndex)); }
