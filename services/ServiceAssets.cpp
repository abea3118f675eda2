/*
 * Enters the services' data assets and components in the engine's registries under the names that
 * data uses. The Contains check here covers PublishingConfig, SoundResources::Register makes the
 * same check for its own name, and the components are registered again on each call.
 */
#include "services/ServiceAssets.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataAssetRegistry.h"
#include "services/AppLovinListener.h"
#include "services/GameSettingButton.h"
#include "services/PublishingConfig.h"
#include "services/SoundController.h"
#include "services/SoundResources.h"

namespace QuorvinExtra {

void ServiceAssets::Register() {
  if (!engine::DataAssetRegistry::Contains(PublishingConfig::kAssetName)) {
    engine::DataAssetRegistry::Register<PublishingConfig>(PublishingConfig::kAssetName);
  }
  SoundResources::Register();
  engine::ComponentRegistry::Register<SoundController>("SoundController");
  engine::ComponentRegistry::Register<GameSettingButton>("GameSettingButton");
  engine::ComponentRegistry::Register<AppLovinListener>("AppLovinListener");
}

}  // namespace QuorvinExtra
