#pragma once
// The notifications facade's backend over the platform's local-notification service.

namespace QuorvinExtra {

class NotificationsCoreEasy {
 public:
  /// Start-up waiter tag held until the service reports that it is initialised.
  static constexpr const char* kLoadWaiterTag = "notieasy";

  /// Logs "Init Notifications...", starts the service and holds start-up ("notieasy") until it is initialised.
  static void Init();
  /// Nothing to do after start-up.
  static void PostInit() {}
  /// Removes every delivered notification from the tray and cancels every pending one.
  static void ClearAll();
};

}  // namespace QuorvinExtra
