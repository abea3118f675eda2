#pragma once
// One level: its map template, medal thresholds, stack formation and how many cheerleaders the player
// stacks. The rest of the formation stands in the stack from the start.

#include <optional>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "game/LevelType.h"
#include "game/MapTheme.h"
#include "scoring/LevelQuest.h"
#include "scoring/StackConfigItem.h"

class Level : public engine::DataAsset<Level> {
 public:
  /// How a level counts (the catalogue's Level.Type).
  using Type = LevelType;

  /// Designer identifier; not used at run time.
  std::string guid;
  /// Name of the level map template (assets/levels/<map>.json).
  std::string map;
  /// Flip thresholds of the medals.
  LevelQuest quest;
  /// The stack's slots.
  engine::AssetRef<StackConfigItem> stackConfigItem;
  /// How many cheerleaders the player must stack.
  int stackRequire = 3;
  /// The spin motor's strength on this level; 0 (the default) leaves it to the rig's configuration
  /// (`flipPower`, `flipPowerBonus` on bonus levels). A gentler spin makes a hold's length less critical.
  float spinPower = 0;
  /// The hip drive's damper while she is straight (not holding) on this level; 0 (the default) leaves it to
  /// the rig's `flipOffDrive`. A stronger one stops the spin sooner once the finger is up, so the turn the
  /// launch's boost leaves her with, and the drift after a hold, are smaller.
  float straightDamp = 0;

  /// Slots of the formation: the level is won with this many stacked (0 without a formation).
  int maxStackCount() const;
  /// stackRequire clamped to [1, maxStackCount] (lower bound first, so 0 slots give 0).
  int requireStackCount() const;
  /// Cheerleaders standing in the stack when the level starts.
  int freeStackCount() const;
  /// The theme of the map template, none when the level has no map (or it names none).
  std::optional<MapTheme> Theme() const;

  static void Describe(engine::FieldList<Level>& f);
};
