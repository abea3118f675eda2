#pragma once
// A stack formation: slots on a small grid (x = column, y = row), filled bottom row first and, within a
// row, from the largest column to the smallest.

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/math/Types.h"

class StackConfigItem : public engine::DataAsset<StackConfigItem> {
 public:
  /// The most slots a formation has: every slot past the free ones is a cheerleader built when the level
  /// starts, so a longer list is cut here (with an error) instead of stalling the start.
  static constexpr int kMaxPositions = 64;

  /// Editor picker icons (texture names); not used by the game.
  std::string btn, btn_on, btn_tick;
  /// The formation's name, unique within StackResources.
  std::string stackName;
  /// Slots in grid units; order does not matter. At most kMaxPositions.
  std::vector<engine::Vec2> positions;

  /// Number of slots: the level's maxStackCount.
  int Count() const { return static_cast<int>(positions.size()); }
  /// Every slot shifted so the lowest row and the smallest column are 0.
  std::vector<engine::Vec2> ClippedPositions() const;
  /// ClippedPositions by row ascending, then column descending (stable): the fill order.
  std::vector<engine::Vec2> OrderedClippedPositions() const;
  /// Slot i of the fill order, i clamped into the list. A formation without slots gives (0, 0) and logs.
  engine::Vec2 GetOrderedClippedPosition(int i) const;
  /// The slot in the stack's local frame: (0, row, column).
  engine::Vec3 GetOrderedClippedCoords(int i) const;
  /// Editor rename hook; nothing to do at run time.
  void OnRenamed(const std::string&, const std::string&) {}

  static void Describe(engine::FieldList<StackConfigItem>& f);
};
