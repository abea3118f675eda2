/*
 * Maps each rewarded-ad reason to a fixed string literal; a value outside the enum matches no case
 * and falls through to "Unknown".
 */
#include "services/RewardedAdsType.h"

namespace QuorvinExtra {

const char* RewardedAdsTypeName(RewardedAdsType type) {
  switch (type) {
    case RewardedAdsType::UnlockItem: return "UnlockItem";
    case RewardedAdsType::SecondChance: return "SecondChance";
    case RewardedAdsType::MultiplyCoin: return "MultiplyCoin";
    case RewardedAdsType::Skip: return "Skip";
  }
  return "Unknown";
}

}  // namespace QuorvinExtra
