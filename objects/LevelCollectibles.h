#pragma once
// The level's rules for its collectibles, on behalf of the level root: the coins cached at set-up, every
// edible back in place for each cheerleader, the coins she passed flying to her on bonus levels, the
// target chest paid when she is stacked there, and the share of coins eaten.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class Cheerleader;
class Coin;
class LevelMap;
class LevelRoot;

class LevelCollectibles {
 public:
  /// The coins among the map's objects, in the map's order.
  static std::vector<engine::Ref<Coin>> CacheCoins(LevelMap& map);
  /// Every active edible below `root`: coins take their coin look, then all are respawned.
  static void Refresh(engine::GameObject& root);
  /// Bonus levels, every frame of a round: each cached coin neither flying nor eaten whose world z is not
  /// beyond her hip's flies to her.
  static void FlyPassedCoins(LevelRoot& root);
  /// Bonus levels, when `cheer` is stacked: the map's first target chest pays her, unless already eaten.
  static void PayTargetChest(LevelRoot& root, Cheerleader& cheer);
  /// Eaten coins over all active coins below `root`; 0 without coins.
  static float CoinEatRatio(const engine::GameObject& root);
};
