#pragma once
// The live instance of one level: it instantiates the map, owns the stack and its locator marker, and
// (as the cheerleader lands in the game) runs the rounds. The game controller makes a fresh one per play.

#include <optional>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Level.h"
#include "scoring/LevelQuest.h"

class Cheerleader;
class LevelMap;
class StackLocator;

class LevelRoot : public engine::Component {
 public:
  /// Parent of every cheerleader of the level (template-set).
  engine::Ref<engine::Transform> cheerleaderParent;
  /// Parent of the effects and of the jump ring (template-set).
  engine::Ref<engine::Transform> fxParent;

  /// 0-based index of the level within its list.
  int levelIndex = 0;
  /// The level asset (null until SetupLevel).
  const Level* level = nullptr;
  Level::Type levelType = Level::Type::Normal;
  /// The instantiated map.
  engine::Ref<LevelMap> map;
  /// Flip counting and medal grading for the current cheerleader.
  std::optional<LevelQuest::Tracker> questTracker;
  /// Taps and held input are accepted.
  bool isReady = false;
  /// The objective popup was shown in this level.
  bool hasShownObjective = false;
  bool isWinAnimating = false;
  bool isAutoStackAnimating = false;
  /// Marker of the next free stack slot.
  engine::Ref<StackLocator> stackLocator;
  /// Everyone standing in the stack, bottom first.
  std::vector<engine::Ref<Cheerleader>> stackedCheerleaders;

  /// Once per root: stores the level, names the root "Level {n} - {type} - {asset}", instantiates the
  /// map under it and spawns its objects, and instantiates the stack locator. A second call is refused.
  void SetupLevel(int lvli, const Level* lvl, Level::Type type);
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

  static void Describe(engine::FieldList<LevelRoot>& f) {
    f.Add("cheerleaderParent", &LevelRoot::cheerleaderParent).Add("fxParent", &LevelRoot::fxParent);
  }
};
