#pragma once
// The notifications facade: a week of daily-coin reminders and a weekly come-back reminder three days out,
// on the local clock. Every start clears the schedule; the game controller's check then rebuilds what applies.

#include <optional>
#include <string>

namespace QuorvinExtra {

class NotificationsCore {
 public:
  /// Id pattern of the k-th daily-coin reminder ("{0}" is k, 1..7).
  static constexpr const char* kCommonDailyCoinNotiID = "daily-coin-{0}";
  /// Id of the come-back reminder.
  static constexpr const char* kCommonD3NotiID = "d3";
  /// The game's shift of the daily reminders, in hours: a single-precision -0.3 widened (18 minutes early).
  static constexpr double kDailyCoinShiftHours = -0.3f;

  /// Start-up, once: starts the local-notification service (see NotificationsCoreEasy::Init).
  static void Init();
  /// After every start-up waiter is done: clears every delivered and pending notification.
  static void PostInit();
  /// Removes every delivered notification from the tray and cancels every pending one.
  static void ClearAll();
  /// Schedules seven daily-coin reminders a day apart, the first at now + 1 day (or today's midnight + 1 day +
  /// `overrideHours` hours), moved by `shiftHour` hours when given.
  static void ScheduleDailyCoinNoti(std::optional<double> overrideHours = std::nullopt,
                                    std::optional<double> shiftHour = std::nullopt);
  /// Schedules the come-back reminder at now + 3 days (or today's midnight + 3 days + `overrideHours` hours),
  /// repeating weekly.
  static void ScheduleD3Noti(std::optional<double> overrideHours = std::nullopt);

  /// The id of the k-th daily-coin reminder (k = 1..7): "daily-coin-k".
  static std::string DailyCoinNotiId(int k);
};

}  // namespace QuorvinExtra
