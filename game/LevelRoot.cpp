#include "game/LevelRoot.h"

#include <algorithm>

#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "game/LevelMap.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "scoring/CoinConfig.h"

void LevelRoot::SetupLevel(int lvli, const Level* lvl, Level::Type type) {
  if (level) {
    engine::Log::Warning("LevelRoot is already setup. Why setup again? Skipping...");
    return;
  }
  if (!lvl) {
    engine::Log::Error("LevelRoot.SetupLevel: no level given; nothing set up");
    return;
  }
  levelIndex = lvli;
  levelType = type;
  level = lvl;
  gameObject().SetName("Level " + std::to_string(lvli + 1) + " - " + std::string(engine::EnumToName(type)) + " - " +
                       lvl->assetName());

  if (engine::GameObject* mapObject = engine::Instantiate(lvl->map, &transform())) {
    mapObject->transform().SetLocalPosition(engine::Vec3(0));
    if (LevelMap* m = mapObject->GetComponent<LevelMap>()) {
      map = m;
      m->OnSpawnedInRoot(this);
    } else {
      engine::Log::Error("Level map template '" + lvl->map + "' has no LevelMap component");
    }
  }

  const PrefabResources* prefabs = PrefabResources::Instance();
  if (prefabs && !prefabs->stackLocatorPrefab.empty()) {
    if (engine::GameObject* locator = engine::Instantiate(prefabs->stackLocatorPrefab, &transform())) {
      stackLocator = locator->GetComponent<StackLocator>();
    }
  }
  stackedCheerleaders.clear();
}

int LevelRoot::userStackedCount() const {
  return level ? std::max(0, stackedCount() - level->freeStackCount()) : std::max(0, stackedCount());
}

engine::Vec3 LevelRoot::GetCurrentStackPosition() const {
  const LevelMap* m = map.Get();
  const StackConfigItem* stack = level ? level->stackConfigItem.Get() : nullptr;
  if (!m || !stack) return transform().position();
  return m->GetStackPosition(*stack, stackedCount());
}

void LevelRoot::UpdateStackLocator() {
  StackLocator* locator = stackLocator.Get();
  const StackConfigItem* stack = level ? level->stackConfigItem.Get() : nullptr;
  if (!locator || !stack) return;
  locator->transform().SetPosition(GetCurrentStackPosition());
  locator->Show(stackedCount() <= stack->Count());
}

std::vector<MedalType> LevelRoot::GetStackedMedals() const {
  std::vector<MedalType> medals;
  for (const auto& ref : stackedCheerleaders) {
    const Cheerleader* c = ref.Get();
    if (c && !c->isFreeStack()) medals.push_back(c->medal());
  }
  return medals;
}

int LevelRoot::CalculateLevelCoinReward() const {
  const CoinConfig* coins = CoinConfig::Instance();
  return coins ? coins->CalculateMedalRewards(GetStackedMedals(), levelIndex, levelType) : 0;
}
