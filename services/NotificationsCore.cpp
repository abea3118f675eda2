#include "services/NotificationsCore.h"

#include "services/NotificationsCoreEasy.h"

namespace QuorvinExtra {

void NotificationsCore::Init() { NotificationsCoreEasy::Init(); }

void NotificationsCore::PostInit() {
  NotificationsCoreEasy::PostInit();
  // Every run starts from an empty schedule; the game controller's check reschedules what still applies.
  ClearAll();
}

void NotificationsCore::ClearAll() { NotificationsCoreEasy::ClearAll(); }

}  // namespace QuorvinExtra
