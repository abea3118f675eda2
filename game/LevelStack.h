#pragma once
// The stack of one level: who stands in it (free-stack members, the checkpoint's members, the player's
// landings), the locator marker of its next free slot, the collapse after a crash, and what the stack
// earns (medals, coins, the analytics record). Owned by the level root (`LevelRoot::stack()`).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "scoring/MedalType.h"
#include "services/AnalyticsLevelData.h"

class Cheerleader;
class LevelRoot;
class StackLocator;

class LevelStack {
 public:
  explicit LevelStack(LevelRoot& root) : root_(root) {}
  LevelStack(const LevelStack&) = delete;
  LevelStack& operator=(const LevelStack&) = delete;

  /// Marker of the next free stack slot.
  engine::Ref<StackLocator> stackLocator;
  /// Everyone standing in the stack, bottom first.
  std::vector<engine::Ref<Cheerleader>> stackedCheerleaders;

  /// Cheerleaders standing in the stack.
  int stackedCount() const { return static_cast<int>(stackedCheerleaders.size()); }
  /// Stacked cheerleaders the player put there: the stack less the free-stack members.
  int userStackedCount() const;
  /// World position of the next cheerleader's slot.
  engine::Vec3 GetCurrentStackPosition() const;
  /// Moves the locator to the next slot; shows it while a slot is left.
  void UpdateStackLocator();
  /// Medals of the stacked cheerleaders that are not free-stack members, in stack order.
  std::vector<MedalType> GetStackedMedals() const;
  /// The level's coin reward for those medals.
  int CalculateLevelCoinReward() const;
  /// The analytics record of the level: type, stacking, medals, score and the share of coins eaten.
  QuorvinExtra::AnalyticsLevelData GetAnalyticsLevelData() const;

  /// Normal levels: spawns the level's free-stack members, then one member per checkpoint medal while
  /// more than one slot is left.
  void PrebuildStacked(const std::vector<MedalType>& medals);
  /// After a crash: every member falls, layer by layer from the top, a quarter second apart; the locator
  /// hides.
  void Collapse();

 private:
  LevelRoot& root_;
};
