#include "services/ServiceAssets.h"

#include "engine/assets/DataAssetRegistry.h"
#include "services/PublishingConfig.h"

namespace QuorvinExtra {

void ServiceAssets::Register() {
  if (!engine::DataAssetRegistry::Contains(PublishingConfig::kAssetName)) {
    engine::DataAssetRegistry::Register<PublishingConfig>(PublishingConfig::kAssetName);
  }
}

}  // namespace QuorvinExtra
