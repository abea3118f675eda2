#include "world/WorldAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "world/EnvironmentConfig.h"
#include "world/EnvironmentController.h"
#include "world/FXController.h"

void WorldAssets::Register() {
  if (!engine::DataAssetRegistry::Contains(EnvironmentConfig::kAssetName)) {
    engine::DataAssetRegistry::Register<EnvironmentConfig>(EnvironmentConfig::kAssetName);
  }
  engine::ComponentRegistry::Register<EnvironmentController>("EnvironmentController");
  engine::ComponentRegistry::Register<FXController>("FXController");
}
