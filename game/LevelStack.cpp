/*
 * Keeps the members of one level's stack in a list and derives the rest from it: the list's size
 * is the index of the next free slot, and its members supply the medals, the coin reward and the
 * analytics. The level, map and level type are read from the root on each call, so the queries
 * also work before those are set. PrebuildStacked fills the list from the level and the
 * checkpoint, UpdateStackLocator then has to be called to move the marker, and Collapse makes
 * everyone fall without removing them from the list.
 */
#include "game/LevelStack.h"

#include <algorithm>
#include <functional>
#include <map>

#include "cheer/Cheerleader.h"
#include "engine/assets/EnumNames.h"
#include "game/Level.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"
#include "game/StackLocator.h"
#include "objects/LevelCollectibles.h"
#include "scoring/CoinConfig.h"

// Checkpoint members count as the player's. While free-stack members are still being placed the
// difference can be negative, hence the clamp to 0.
int LevelStack::userStackedCount() const {
  const Level* level = root_.level;
  return level ? std::max(0, stackedCount() - level->freeStackCount()) : std::max(0, stackedCount());
}

engine::Vec3 LevelStack::GetCurrentStackPosition() const {
  const LevelMap* m = root_.map.Get();
  const StackConfigItem* stack = root_.level ? root_.level->stackConfigItem.Get() : nullptr;
  // The root's position stands in when there is no map or no stack config to compute a slot from.
  if (!m || !stack) return root_.transform().position();
  return m->GetStackPosition(*stack, stackedCount());
}

void LevelStack::UpdateStackLocator() {
  StackLocator* locator = stackLocator.Get();
  const StackConfigItem* stack = root_.level ? root_.level->stackConfigItem.Get() : nullptr;
  if (!locator || !stack) return;
  locator->transform().SetPosition(GetCurrentStackPosition());
  locator->Show(stackedCount() <= stack->Count());
}

std::vector<MedalType> LevelStack::GetStackedMedals() const {
  std::vector<MedalType> medals;
  for (const auto& ref : stackedCheerleaders) {
    const Cheerleader* c = ref.Get();
    // The medal of a free-stack member is left out, so it adds nothing to the coins or the score.
    if (c && !c->isFreeStack()) medals.push_back(c->medal());
  }
  return medals;
}

int LevelStack::CalculateLevelCoinReward() const {
  const CoinConfig* coins = CoinConfig::Instance();
  return coins ? coins->CalculateMedalRewards(GetStackedMedals(), root_.levelIndex, root_.levelType) : 0;
}

QuorvinExtra::AnalyticsLevelData LevelStack::GetAnalyticsLevelData() const {
  QuorvinExtra::AnalyticsLevelData record;
  record.level = root_.levelIndex + 1;
  const std::vector<MedalType> medals = GetStackedMedals();
  std::string names;
  int score = 0;
  for (MedalType m : medals) {
    if (!names.empty()) names += ",";
    names += std::string(engine::EnumToName(m));
    // Adds the enum's numeric value, so the order of MedalType is part of what the analytics
    // report.
    score += static_cast<int>(m);
  }
  const std::string type(engine::EnumToName(root_.levelType));
  record.data["type"] = type;
  record.data["stacked-count"] = userStackedCount();
  record.data["stacked-medals"] = names;
  record.data["stacked-score"] = score;
  record.data["coin-eat-ratio"] = LevelCollectibles::CoinEatRatio(root_.gameObject());
  record.SetGAProgression(type, std::to_string(root_.levelIndex + 1), "unused", score);
  return record;
}

void LevelStack::PrebuildStacked(const std::vector<MedalType>& medals) {
  const Level* level = root_.level;
  if (root_.levelType == Level::Type::Bonus || !level) return;
  const PrefabResources* prefabs = PrefabResources::Instance();
  if (!prefabs || prefabs->cheerleaderPrefab.empty()) return;
  // Each new member must be pushed before the next is spawned, because the spawn position follows
  // from the list's size.
  for (int i = 0; i < level->freeStackCount(); ++i) {
    Cheerleader* c = root_.SpawnCheerleader(GetCurrentStackPosition());
    if (!c) return;
    c->OnSpawnedAsFreeStack(&root_);
    stackedCheerleaders.push_back(c);
  }
  const StackConfigItem* stack = level->stackConfigItem.Get();
  const int slots = stack ? stack->Count() : 0;
  // With 8 slots and 2 free-stack members, the loop stops at 7 standing, so at most 5 medals are
  // used. With no stack config, slots is 0 and none are.
  for (MedalType medal : medals) {
    // One slot always stays for the player.
    if (stackedCount() >= slots - 1) break;
    Cheerleader* c = root_.SpawnCheerleader(GetCurrentStackPosition());
    if (!c) return;
    c->OnSpawnedAsPrestacked(&root_, medal);
    stackedCheerleaders.push_back(c);
  }
}

void LevelStack::Collapse() {
  // Layers by height, the highest first: each layer falls a quarter second after the one above it.
  std::map<float, std::vector<Cheerleader*>, std::greater<>> layers;
  // Grouping is by exactly equal local height, and the map's descending order puts the top layer
  // first. Three layers start falling after 0, 0.25 and 0.5 seconds.
  for (const auto& ref : stackedCheerleaders) {
    if (Cheerleader* c = ref.Get()) layers[c->transform().localPosition().y].push_back(c);
  }
  int k = 0;
  for (auto& [y, members] : layers) {
    for (Cheerleader* c : members) c->DoStackCrash(static_cast<float>(k) * 0.25f);
    ++k;
  }
  if (StackLocator* locator = stackLocator.Get()) locator->Show(false);
}
