/*
 * Turns the ad network's text messages into one final verdict per rewarded ad. A message sets the
 * approved flag and starts a wait, and when the wait ends the flag goes to
 * AppLovinHelper::OnRewardAdsFinished. A newer verdict stops the wait of the older one, so the
 * last message within the delay decides.
 */
#include "services/AppLovinListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "services/AppLovinHelper.h"
#include "toolkit/ObjectExtensions.h"

namespace QuorvinExtra {

const std::vector<AppLovinListener::ErrorCode>& AppLovinListener::errorCodes() {
  static const std::vector<ErrorCode> codes = {
      {"NO_FILL", 204},
      {"FETCH_AD_TIMEOUT", -102},
      {"NO_NETWORK", -103},
      {"ERROR_CODE_IO_EXCEPTION", -100},
      {"UNABLE_TO_RENDER_AD", -6},
      {"UNSPECIFIED_ERROR", -1},
      {"UNABLE_TO_PREPARE_NATIVE_AD", -700},
      {"UNABLE_TO_PRECACHE_RESOURCES", -200},
      {"UNABLE_TO_PRECACHE_IMAGE_RESOURCES", -201},
      {"UNABLE_TO_PRECACHE_VIDEO_RESOURCES", -202},
      {"INCENTIVIZED_NO_AD_PRELOADED", -300},
      {"INCENTIVIZED_UNKNOWN_SERVER_ERROR", -400},
      {"INCENTIVIZED_SERVER_TIMEOUT", -500},
      {"INCENTIVIZED_USER_CLOSED_VIDEO", -600},
      {"INVALID_URL", -900},
  };
  return codes;
}

void AppLovinListener::Awake() {
  SingletonMono::Awake();
  engine::DontDestroyOnLoad(gameObject());
}

void AppLovinListener::onAppLovinEventReceived(const std::string& event) {
  engine::Log::Info("AppLoving event: " + event);
  // Matches by substring, so text around the event word does no harm; approval is tested first and
  // wins if a message holds both.
  if (event.find("REWARDAPPROVED") != std::string::npos) {
    approved = true;
    Finalise(kApprovalDelay);
  } else if (event.find("REWARDREJECTED") != std::string::npos || event.find("USERCLOSEDEARLY") != std::string::npos) {
    // With an approval at 10.0 s and a close at 10.3 s, the wait due at 10.75 s is dropped and the
    // helper hears false.
    approved = false;
    Finalise(0);
  }
}

void AppLovinListener::Finalise(float delay) {
  // A later message replaces an earlier one still waiting: an approval cut short by a close is a cancel.
  StopAllRoutines();
  ObjectExtensions::KLOVWait(*this, delay, false, [this] {
    // Copied and cleared before the helper runs game callbacks, so the next ad starts with no
    // approval left over.
    const bool wasApproved = approved;
    approved = false;
    AppLovinHelper::OnRewardAdsFinished(wasApproved);
  });
}

std::string AppLovinListener::ErrorName(int code) {
  for (const ErrorCode& e : errorCodes()) {
    if (e.number == code) return e.desc;
  }
  return "unspecified errorCode";
}

void AppLovinListener::failedToReceiveAd(int errorCode) {
  engine::Log::Info("AppLoving load ad fail: " + std::to_string(errorCode) + " - " + ErrorName(errorCode));
}

}  // namespace QuorvinExtra
