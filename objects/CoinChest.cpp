/*
 * Shows and hides the target chest as it is respawned and eaten; other chests ignore both calls.
 */
#include "objects/CoinChest.h"

#include "engine/assets/Instantiate.h"
#include "game/LevelRoot.h"
#include "game/PrefabResources.h"

void CoinChest::OnRespawnBehavior() {
  if (isTargetChest) gameObject().SetActive(true);
}

void CoinChest::OnEatenBehavior() {
  if (!isTargetChest) return;
  const PrefabResources* prefabs = PrefabResources::Instance();
  const LevelRoot* level = levelRoot.Get();
  if (prefabs && !prefabs->coinChestFX.empty()) {
    // The effect hangs under the level's effects parent, not the chest, so hiding the chest leaves
    // it playing.
    if (engine::GameObject* fx = engine::Instantiate(prefabs->coinChestFX, level ? level->fxParent.Get() : nullptr)) {
      fx->transform().SetPosition(transform().position());
    }
  }
  gameObject().SetActive(false);
}
