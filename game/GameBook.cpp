/*
 * Finds levels by an index that wraps round the list, and numbers the zones from changes of map
 * theme. Both level getters share one lookup, which the editor's play test can override. Zone
 * numbers come from a table built on the first request and not rebuilt afterwards, so the level
 * list must be final by then.
 */
#include "game/GameBook.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/app/BuildFlags.h"
#include "engine/core/Log.h"
#include "toolkit/MathUtils.h"

void GameBook::Describe(engine::FieldList<GameBook>& f) {
  f.Add("levels", &GameBook::levels)
      .Add("bonusLevels", &GameBook::bonusLevels)
      .Add("testLevel", &GameBook::testLevel)
      .Add("playTest", &GameBook::playTest);
}

const Level* GameBook::Lookup(const std::vector<engine::AssetRef<Level>>& list, int lvlIndex) const {
  // Comes before the empty check, so a test level with a map answers for normal and bonus lists
  // alike, even empty ones.
  if (engine::BuildFlags::IsEditor() && playTest) {
    const Level* test = testLevel.Get();
    if (test && !test->map.empty()) return test;
  }
  // Must precede the wrap below, which needs a length above zero.
  if (list.empty()) {
    engine::Log::Error("GameBook: no levels to look up index " + std::to_string(lvlIndex));
    return nullptr;
  }
  return list[static_cast<size_t>(QuorvinExtra::MathUtils::Repeat(lvlIndex, static_cast<int>(list.size())))].Get();
}

const Level* GameBook::GetLevel(int lvlIndex) const { return Lookup(levels, lvlIndex); }
const Level* GameBook::GetBonusLevel(int lvlIndex) const { return Lookup(bonusLevels, lvlIndex); }

int GameBook::GetZoneNumber(int lvlIndex) const {
  if (lvlIndex <= 0 || levels.empty()) return 1;
  // Lookups wrap, so the theme changes repeat with the list: changesBefore[j] counts the changes at the list
  // positions 1..j, and the change at position 0 (from the last level back to the first) comes once per lap.
  const int count = static_cast<int>(levels.size());
  if (changesBefore.empty()) {
    const auto theme = [this](int index) {
      const Level* level = GetLevel(index);
      return level ? level->Theme() : std::nullopt;
    };
    changesBefore.assign(static_cast<size_t>(count), 0);
    for (int j = 1; j < count; ++j) {
      changesBefore[static_cast<size_t>(j)] = changesBefore[static_cast<size_t>(j - 1)] + (theme(j - 1) != theme(j));
    }
    lapChanges = changesBefore.back() + (theme(count - 1) != theme(0) ? 1 : 0);
  }
  // With themes A, A, B the table is 0, 0, 1 and a lap has 2 changes, so index 5 is lap 1,
  // position 2: 1 + 1 * 2 + 1 = zone 4.
  const int64_t laps = lvlIndex / count;
  const int64_t zone = 1 + laps * lapChanges + changesBefore[static_cast<size_t>(lvlIndex % count)];
  // Each step adds at most one change, so the zone can reach lvlIndex + 1, one past the int range
  // at the largest index; hence the 64-bit sum and the clamp.
  return static_cast<int>(std::min<int64_t>(zone, std::numeric_limits<int>::max()));
}

std::optional<std::string> GameBook::OnPreBuild() const {
  for (const auto& ref : levels) {
    if (!ref.Get()) return std::nullopt;
  }
  return std::string("GameBook & levels are fine!");
}
