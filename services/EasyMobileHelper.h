#pragma once
// Start-up of the mobile-services runtime, the first service to start: the ad mediation, local notifications
// and game services all live inside it.

namespace QuorvinExtra {

class EasyMobileHelper {
 public:
  /// Start-up waiter tag held until the runtime reports that it is initialised.
  static constexpr const char* kLoadWaiterTag = "easymobilepro";

  /// Starts the runtime and holds start-up (waiter "easymobilepro") until it reports that it is initialised.
  static void Init();
};

}  // namespace QuorvinExtra
