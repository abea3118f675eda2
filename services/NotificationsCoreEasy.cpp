#include "services/NotificationsCoreEasy.h"

#include "engine/core/Log.h"
#include "services/LoadWaiterHost.h"
#include "services/LocalNotificationService.h"
#include "services/PlatformServices.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {

void NotificationsCoreEasy::Init() {
  SuperLog::Log("Init Notifications...", nullptr, "Core", engine::Color::Magenta());
  PlatformServices::Current().localNotifications().Init();
  LoadWaiterHost* host = LoadWaiterHost::Find();
  if (!host) {
    engine::Log::Warning("NotificationsCoreEasy: no start-up host (Bootstrap) to hold the game scene for the service");
    return;
  }
  host->AddLoadWaiter(kLoadWaiterTag, engine::Wait::Until([] {
                        return PlatformServices::Current().localNotifications().IsInitialized();
                      }));
}

void NotificationsCoreEasy::ClearAll() {
  LocalNotificationService& service = PlatformServices::Current().localNotifications();
  service.ClearAllDelivered();
  service.CancelAllPending();
}

}  // namespace QuorvinExtra
