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

// A desktop cannot follow the store app's own scheme (market://), so it opens the same details page on the
// store's web site; the package identifier is the page's "id" either way.
std::string StoreHelper::StoreUrl(const std::string& packageName) {
  return "https://play.google.com/store/apps/details?id=" + packageName;
}

}  // namespace QuorvinExtra
