#include "services/StoreHelper.h"

#include "engine/core/Log.h"
#include "game/GamePrefs.h"
#include "services/NativeAlert.h"
#include "services/PlatformServices.h"
#include "services/PublishingConfig.h"
#include "services/UrlOpener.h"

namespace QuorvinExtra {

void StoreHelper::ShowRatePopup() {
  NativeAlert::Request request;
  request.title = kRateTitle;
  request.message = kRateMessage;
  request.positiveButton = kRateYes;
  request.negativeButton = kRateNo;
  PlatformServices::Current().nativeAlert().Show(request, [](NativeAlert::Answer answer) {
    if (answer != NativeAlert::Answer::Positive) return;
    // Stored first: even if the store cannot open, the player said yes and is not asked again.
    GamePrefs::SetUserRated(true);
    OpenStore();
  });
}

bool StoreHelper::OpenStore() {
  const PublishingConfig* config = PublishingConfig::Instance();
  if (!config) {
    engine::Log::Error("StoreHelper: PublishingConfig is missing; cannot open the store page");
    return false;
  }
  return PlatformServices::Current().urlOpener().Open(StoreUrl(config->googleAppPackageName));
}

std::string StoreHelper::StoreUrl(const std::string& packageName) { return "market://details?id=" + packageName; }

}  // namespace QuorvinExtra
