#pragma once
// The platform's local-notification service: initialise, schedule at a date or after a delay (optionally
// repeating weekly), clear what is pending or delivered, and report when the game is opened from one.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/time/LocalClock.h"
#include "services/LocalNotificationContent.h"
#include "services/ServiceBackend.h"

namespace QuorvinExtra {

class LocalNotificationService : public ServiceBackend {
 public:
  /// Starts the service; IsInitialized() turns true once it reports back.
  virtual void Init() = 0;
  /// True once the service has reported that it is initialised.
  virtual bool IsInitialized() const = 0;
  /// Cancels every pending local notification of the game.
  virtual void CancelAllPending() = 0;
  /// Removes every delivered notification of the game from the tray.
  virtual void ClearAllDelivered() = 0;
  /// Schedules a one-shot notification at a local date and time.
  virtual void ScheduleAt(const LocalNotificationContent& content, const engine::DateTime& fireTime) = 0;
  /// Schedules a notification `delaySeconds` from now; with `repeatWeekly` it fires again every 7 days.
  virtual void ScheduleAfter(const LocalNotificationContent& content, int64_t delaySeconds, bool repeatWeekly) = 0;

  /// Raised when the player opens the game from a local notification, with its content.
  engine::Event<const LocalNotificationContent&> localNotificationOpened;
};

}  // namespace QuorvinExtra
