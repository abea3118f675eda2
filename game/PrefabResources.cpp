#include "game/PrefabResources.h"

void PrefabResources::Describe(engine::FieldList<PrefabResources>& f) {
  f.Add("levelRootPrefab", &PrefabResources::levelRootPrefab)
      .Add("stackLocatorPrefab", &PrefabResources::stackLocatorPrefab)
      .Add("jumpRingPrefab", &PrefabResources::jumpRingPrefab)
      .Add("cheerleaderPrefab", &PrefabResources::cheerleaderPrefab)
      .Add("medalPrefabs", &PrefabResources::medalPrefabs)
      .Add("jumpFXs", &PrefabResources::jumpFXs)
      .Add("caveCrystalFX", &PrefabResources::caveCrystalFX)
      .Add("coinFX", &PrefabResources::coinFX)
      .Add("coinChestFX", &PrefabResources::coinChestFX)
      .Add("stackFX", &PrefabResources::stackFX)
      .Add("winFX", &PrefabResources::winFX)
      .Add("cosmeticFX", &PrefabResources::cosmeticFX);
}
