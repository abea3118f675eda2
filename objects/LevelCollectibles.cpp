/*
 * Applies the collectible rules as stateless helpers over the map, the level root or an object
 * tree. CacheCoins builds the kind of list that FlyPassedCoins reads from root.cachedCoins, so
 * that list has to be filled before coins can fly; the other helpers search afresh on each call.
 */
#include "objects/LevelCollectibles.h"

#include "cheer/Cheerleader.h"
#include "engine/core/GameObject.h"
#include "game/LevelEvents.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "objects/Coin.h"
#include "objects/CoinChest.h"
#include "objects/EdibleObject.h"

std::vector<engine::Ref<Coin>> LevelCollectibles::CacheCoins(LevelMap& map) {
  std::vector<engine::Ref<Coin>> coins;
  for (const auto& ref : map.allObjects()) {
    if (Coin* c = dynamic_cast<Coin*>(ref.Get())) coins.emplace_back(c);
  }
  return coins;
}

void LevelCollectibles::Refresh(engine::GameObject& root) {
  const std::vector<EdibleObject*> edibles = root.GetComponentsInChildren<EdibleObject>(false);
  for (EdibleObject* e : edibles) {
    if (Coin* c = dynamic_cast<Coin*>(e)) c->SetAsKey(false);
  }
  for (EdibleObject* e : edibles) e->Respawn();
}

void LevelCollectibles::FlyPassedCoins(LevelRoot& root) {
  Cheerleader* cheer = root.currentCheerleader.Get();
  if (!cheer) return;
  const float z = Coin::FlightTarget(*cheer).z;
  for (const auto& ref : root.cachedCoins) {
    Coin* coin = ref.Get();
    // Runs every frame, so the IsFlying test keeps a coin already on its way from being launched
    // again.
    if (!coin || coin->IsFlying() || coin->IsEaten() || !coin->gameObject().activeInHierarchy()) continue;
    if (coin->transform().position().z <= z) coin->BonusFlyTowards(*cheer);
  }
}

void LevelCollectibles::PayTargetChest(LevelRoot& root, Cheerleader& cheer) {
  LevelMap* map = root.map.Get();
  if (!map) return;
  for (const auto& ref : map->allObjects()) {
    CoinChest* chest = dynamic_cast<CoinChest*>(ref.Get());
    if (!chest || !chest->isTargetChest) continue;
    if (!chest->IsEaten()) LevelEvents::Of().cheerAte.Invoke(cheer, *chest);
    // Leaves after the first target chest even if it was already eaten, so a second target chest
    // is not paid in its place.
    return;
  }
}

float LevelCollectibles::CoinEatRatio(const engine::GameObject& root) {
  int all = 0;
  int eaten = 0;
  for (const Coin* c : root.GetComponentsInChildren<Coin>(false)) {
    ++all;
    // Inactive coins count on neither side: 3 eaten out of 4 active ones give 0.75.
    if (c->IsEaten()) ++eaten;
  }
  return all > 0 ? static_cast<float>(eaten) / static_cast<float>(all) : 0.0f;
}
