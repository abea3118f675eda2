#pragma once
// The ads facade every screen goes through. This part is its start-up.

namespace QuorvinExtra {

class AdsCore {
 public:
  /// Logs "Init Ads..." and starts the mediation backend. Runs after the mobile-services runtime and the
  /// analytics facade have started.
  static void Init();
  /// Logs "Post init Ads..."; runs once every start-up waiter is done, just before the game scene loads.
  static void PostInit();
};

}  // namespace QuorvinExtra
