#pragma once
// Why a rewarded ad is shown; the values are stored and reported, so they never change.

namespace QuorvinExtra {

enum class RewardedAdsType {
  UnlockItem = 0,
  SecondChance = 1,
  MultiplyCoin = 2,
  Skip = 3,
};

/// The enum name ("UnlockItem", "SecondChance", "MultiplyCoin", "Skip"); "Unknown" for a value out of range.
const char* RewardedAdsTypeName(RewardedAdsType type);

}  // namespace QuorvinExtra
