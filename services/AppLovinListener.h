#pragma once
// The scene object the direct ad network sends its messages to, by its name; it survives scene loads. A
// rewarded ad's approval is final only after 0.75 s of game time, so a rejection or an early close that
// follows at once still cancels it.

#include <string>
#include <utility>
#include <vector>

#include "toolkit/SingletonMono.h"

namespace QuorvinExtra {

class AppLovinListener : public SingletonMono<AppLovinListener> {
 public:
  /// The network's load error codes and their names, in the network's order.
  struct ErrorCode {
    const char* desc;
    int number;
  };
  static const std::vector<ErrorCode>& errorCodes();

  /// Game time (s) an approval waits before it is final.
  static constexpr float kApprovalDelay = 0.75f;

  /// The last rewarded ad was approved and has not been finalised.
  bool approved = false;

  /// Survives scene loads.
  void Awake() override;

  /// An event of the network: an approval finalises after kApprovalDelay, a rejection or early close on
  /// the next frame; any other event is only printed.
  void onAppLovinEventReceived(const std::string& event);
  /// A load failed: prints the code and its name.
  void failedToReceiveAd(int errorCode);

  /// The name of a load error code; "unspecified errorCode" when it is not in the table.
  static std::string ErrorName(int code);

 private:
  void Finalise(float delay);
};

}  // namespace QuorvinExtra
