#include "game/GameBook.h"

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
  if (engine::BuildFlags::IsEditor() && playTest) {
    const Level* test = testLevel.Get();
    if (test && !test->map.empty()) return test;
  }
  if (list.empty()) {
    engine::Log::Error("GameBook: no levels to look up index " + std::to_string(lvlIndex));
    return nullptr;
  }
  return list[static_cast<size_t>(QuorvinExtra::MathUtils::Repeat(lvlIndex, static_cast<int>(list.size())))].Get();
}

const Level* GameBook::GetLevel(int lvlIndex) const { return Lookup(levels, lvlIndex); }
const Level* GameBook::GetBonusLevel(int lvlIndex) const { return Lookup(bonusLevels, lvlIndex); }

int GameBook::GetZoneNumber(int lvlIndex) const {
  if (zones.empty()) zones.push_back(1);
  if (lvlIndex < 0) return 1;
  while (zones.size() <= static_cast<size_t>(lvlIndex)) {
    int k = static_cast<int>(zones.size());
    const Level* prev = GetLevel(k - 1);
    const Level* cur = GetLevel(k);
    std::optional<MapTheme> a = prev ? prev->Theme() : std::nullopt;
    std::optional<MapTheme> b = cur ? cur->Theme() : std::nullopt;
    zones.push_back(a != b ? zones.back() + 1 : zones.back());
  }
  return zones[static_cast<size_t>(lvlIndex)];
}

std::optional<std::string> GameBook::OnPreBuild() const {
  for (const auto& ref : levels) {
    if (!ref.Get()) return std::nullopt;
  }
  return std::string("GameBook & levels are fine!");
}
