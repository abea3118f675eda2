#pragma once
// The notifications facade's backend over the platform's local-notification service: builds the reminders'
// contents and fire times, and reports openings from a notification to analytics.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/LocalClock.h"
#include "services/LocalNotificationContent.h"

namespace QuorvinExtra {

class NotificationsCoreEasy {
 public:
  /// Start-up waiter tag held until the service reports that it is initialised.
  static constexpr const char* kLoadWaiterTag = "notieasy";
  /// Title of every reminder.
  static constexpr const char* kTitle = "Brindlewick";
  /// Body of the daily-coin reminders.
  static constexpr const char* kDailyCoinBody = "Your daily coin is ready! Tap to receive.";
  /// First of the come-back reminder's two openings (a roll below 0.5).
  static constexpr const char* kD3OpeningFlips = "Don't miss out on amazing flips!";
  /// Second of the come-back reminder's two openings.
  static constexpr const char* kD3OpeningMissYou = "Your flippers miss you :(";
  /// What follows the opening, after a space.
  static constexpr const char* kD3Call = "Tap to come play!";
  /// Daily reminders in one series.
  static constexpr int kDailyCoinCount = 7;
  /// Seconds in a day.
  static constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
  /// Id reported for an opening notification without an "id" entry.
  static constexpr const char* kUnknownId = "unknown";

  /// Logs "Init Notifications...", listens (once) for openings from a notification, starts the service and
  /// holds start-up ("notieasy") until it is initialised.
  static void Init();
  /// The id of the notification the game was opened from (--from-notification), taken at Init through the
  /// service's opened event; none for an ordinary start.
  static inline std::optional<std::string> openedFromNotification;
  /// Seconds of real time between two looks for reminders that fell due while the game runs.
  static constexpr double kDeliveryPollSeconds = 1;
  /// Nothing to do after start-up.
  static void PostInit() {}
  /// Removes every delivered notification from the tray and cancels every pending one.
  static void ClearAll();
  /// Schedules the seven one-shot daily-coin reminders daily-coin-1..7 at `time` + k × `intervalSeconds`.
  static void ScheduleDailyCoinNoti(const engine::DateTime& time, int64_t intervalSeconds);
  /// Schedules the come-back reminder (random opening) at DaysAhead(3, overrideHours), repeating weekly.
  static void ScheduleD3Noti(std::optional<double> overrideHours);
  /// Logs "Game opened from noti <id>" and reports the opening to analytics with a delay of -1.
  static void OnOpenedByLocalNoti(const LocalNotificationContent& notification);

  /// The content of the k-th daily-coin reminder (k = 1..7).
  static LocalNotificationContent DailyCoinContent(int k);
  /// The come-back reminder for a uniform roll in [0, 1]: below 0.5 the flips opening, else the miss-you one.
  static LocalNotificationContent D3Content(float roll);
  /// `days` ahead on the local clock: today's midnight + days + `overrideHours` hours when given, else now + days.
  static engine::DateTime DaysAhead(int days, std::optional<double> overrideHours);
  /// Hours as whole seconds, rounded to the nearest.
  static int64_t HoursToSeconds(double hours);
};

}  // namespace QuorvinExtra
