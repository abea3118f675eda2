#pragma once
// The level catalogue: normal and bonus levels in play order, looked up cyclically, and the zone numbers
// that group consecutive levels of one map theme.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/DataAsset.h"
#include "game/Level.h"

class GameBook : public engine::DataAsset<GameBook> {
 public:
  static constexpr const char* kAssetName = "GameBook";

  /// Normal levels in play order.
  std::vector<engine::AssetRef<Level>> levels;
  /// Bonus levels in play order.
  std::vector<engine::AssetRef<Level>> bonusLevels;
  /// Level forced in play tests (with playTest, only in editor mode).
  engine::AssetRef<Level> testLevel;
  bool playTest = false;

  /// The catalogue, loaded on first use (null when its file is missing).
  static const GameBook* Book() { return Instance(); }

  /// The normal level at lvlIndex wrapped into the list (-1 is the last); null for an empty list.
  const Level* GetLevel(int lvlIndex) const;
  /// The bonus level at lvlIndex wrapped into the list; null for an empty list.
  const Level* GetBonusLevel(int lvlIndex) const;
  /// 1-based zone of a normal level: it grows whenever the map theme changes from one level to the next (1 for
  /// indices up to 0). Costs one pass over the list on first use, then constant time for any index.
  int GetZoneNumber(int lvlIndex) const;
  /// Build check: "GameBook & levels are fine!", or none when a level entry is missing ("GAMEBOOK GOT
  /// NULL LEVEL" is then the error to show).
  std::optional<std::string> OnPreBuild() const;

  static void Describe(engine::FieldList<GameBook>& f);

 private:
  const Level* Lookup(const std::vector<engine::AssetRef<Level>>& list, int lvlIndex) const;
  /// Theme changes at the list positions 1..j, by j; worked out on first use and kept for the run.
  mutable std::vector<int> changesBefore;
  /// Theme changes in one whole lap of the list, the wrap from the last level to the first included.
  mutable int lapChanges = 0;
};
