/*
 * Offers the game one entry point for its reminders and forwards the work to
 * NotificationsCoreEasy, adding log lines and the first daily fire time. PostInit wipes the
 * schedule, so reminders must be scheduled after it. No state is kept here.
 */
#include "services/NotificationsCore.h"

#include <cstdio>

#include "services/NotificationsCoreEasy.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

void LogNoti(const std::string& text) { SuperLog::Log(text, nullptr, "NOTI", engine::Color::Blue()); }

}  // namespace

void NotificationsCore::Init() { NotificationsCoreEasy::Init(); }

void NotificationsCore::PostInit() {
  NotificationsCoreEasy::PostInit();
  // Every run starts from an empty schedule; the game controller's check reschedules what still applies.
  ClearAll();
}

void NotificationsCore::ClearAll() { NotificationsCoreEasy::ClearAll(); }

void NotificationsCore::ScheduleDailyCoinNoti(std::optional<double> overrideHours, std::optional<double> shiftHour) {
  LogNoti("Scheduling daily coin notification");
  engine::DateTime first = NotificationsCoreEasy::DaysAhead(1, overrideHours);
  // The shift moves the whole series, as later reminders count from this time: an override of 9
  // with a shift of -0.3 gives 08:42 tomorrow.
  if (shiftHour) first = first.AddSeconds(NotificationsCoreEasy::HoursToSeconds(*shiftHour));
  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", first.year, first.month, first.day, first.hour,
                first.minute);
  LogNoti(std::string("Next noti: ") + when);
  NotificationsCoreEasy::ScheduleDailyCoinNoti(first, NotificationsCoreEasy::kSecondsPerDay);
}

void NotificationsCore::ScheduleD3Noti(std::optional<double> overrideHours) {
  LogNoti("Scheduling D3 notification");
  NotificationsCoreEasy::ScheduleD3Noti(overrideHours);
}

std::string NotificationsCore::DailyCoinNotiId(int k) {
  std::string id = kCommonDailyCoinNotiID;
  // The pattern must keep its "{0}": without it find returns npos and replace throws.
  id.replace(id.find("{0}"), 3, std::to_string(k));
  return id;
}

}  // namespace QuorvinExtra
