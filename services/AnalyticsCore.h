#pragma once
// The analytics facade: every report of the game goes through here to the four back ends (the engine's
// analytics, the social SDK, the attribution SDK, the game-analytics SDK). This part is its start-up.

namespace QuorvinExtra {

class AnalyticsCore {
 public:
  /// Start-up waiter tag held until the social SDK is ready.
  static constexpr const char* kSocialLoadWaiterTag = "FB INIT";
  /// Scene object the attribution SDK sends its callbacks to.
  static constexpr const char* kAttributionCallbackObject = "AppsFlyerCallbacks";

  /// Starts the social SDK (holding start-up with "FB INIT" until it is ready, then activating the app), the
  /// attribution SDK (developer key and package id from PublishingConfig) and the game-analytics SDK.
  static void Init();
};

}  // namespace QuorvinExtra
