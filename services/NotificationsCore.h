#pragma once
// The notifications facade. This part is its start-up and the clearing that start-up runs.

namespace QuorvinExtra {

class NotificationsCore {
 public:
  /// Start-up, once: starts the local-notification service (see NotificationsCoreEasy::Init).
  static void Init();
  /// After every start-up waiter is done: clears every delivered and pending notification.
  static void PostInit();
  /// Removes every delivered notification from the tray and cancels every pending one.
  static void ClearAll();
};

}  // namespace QuorvinExtra
