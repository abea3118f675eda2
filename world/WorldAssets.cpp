/*
 * Makes the environment settings and the world's components known to the engine's registries by
 * name, so that data can refer to them.
 */
#include "world/WorldAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "toolkit/CameraMaintainer.h"
#include "toolkit/CameraPostProcess.h"
#include "world/CameraController.h"
#include "world/EnvironmentConfig.h"
#include "world/EnvironmentController.h"
#include "world/FXController.h"
#include "world/InputController.h"

void WorldAssets::Register() {
  // The asset is registered only while its name is still free, so a repeated call keeps the first
  // registration.
  if (!engine::DataAssetRegistry::Contains(EnvironmentConfig::kAssetName)) {
    engine::DataAssetRegistry::Register<EnvironmentConfig>(EnvironmentConfig::kAssetName);
  }
  engine::ComponentRegistry::Register<EnvironmentController>("EnvironmentController");
  engine::ComponentRegistry::Register<FXController>("FXController");
  engine::ComponentRegistry::Register<CameraController>("CameraController");
  engine::ComponentRegistry::Register<InputController>("InputController");
  // The toolkit's two camera components are registered here as well, next to the world's own.
  engine::ComponentRegistry::Register<QuorvinExtra::CameraMaintainer>("CameraMaintainer");
  engine::ComponentRegistry::Register<QuorvinExtra::CameraPostProcess>("CameraPostProcess");
}
