/*
 * Builds the reminders' texts and fire times, hands them to the current engine's
 * local-notification service, and reports openings to analytics. Init subscribes to the opened
 * event, starts the service, sets up the desktop watch, replays an opening passed in at launch,
 * then holds start-up until the service is ready. Scheduling and clearing fetch the service anew
 * on each call, so they reach whichever backend is installed at that moment.
 */
#include "services/NotificationsCoreEasy.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "services/AnalyticsCore.h"
#include "services/BackendSubscription.h"
#include "services/LoadWaiterHost.h"
#include "services/LocalNotificationService.h"
#include "services/NotificationsCore.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopNotificationScheduler.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

BackendSubscription<const LocalNotificationContent&> gOpened;

// On the desktop nothing but the game itself can notice a reminder falling due: while it runs, it looks
// once a second (real time) and delivers what is due. The same watch writes each frame's changes to the
// schedule once.
void WatchForDueReminders(LocalNotificationService& service) {
  // The cast gives null for any other backend, so only the desktop scheduler gets a frame hook;
  // without an engine there are no frames to hook.
  auto* desktop = dynamic_cast<DesktopNotificationScheduler*>(&service);
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!desktop || !engine) return;
  // One watch per engine, however often the service starts.
  struct Watch : engine::EngineService {
    int hook = 0;
  };
  Watch& watch = engine->Service<Watch>();
  // Zero means no hook yet. Dropping the earlier hook first keeps a repeated Init from delivering
  // through two of them, and the new one captures the present scheduler.
  if (watch.hook) engine->RemoveHook(watch.hook);
  desktop->SetDeferredSaves(true);
  // The far-past start value lets the very first frame deliver. The time sits behind a shared
  // pointer because the lambda's own captures are read-only and it must last between frames.
  auto last = std::make_shared<double>(-1e9);
  watch.hook = engine->AddHook(engine::FrameStage::Update, [desktop, last] {
    // The service is replaced only with the platform services, which outlive the engine's frames.
    if (&PlatformServices::Current().localNotifications() != desktop) return;
    // Flush stands before the one-second gate, so schedule changes are written on the next frame
    // instead of waiting for the next look.
    desktop->Flush();
    const double now = engine::Time::realtimeSinceStartup();
    // After a look at 12.0 s, a frame at 12.6 s stops here and one at 13.0 s goes on.
    if (now - *last < NotificationsCoreEasy::kDeliveryPollSeconds) return;
    *last = now;
    desktop->DeliverDue(engine::LocalClock::Now());
  });
}

}  // namespace

void NotificationsCoreEasy::Init() {
  SuperLog::Log("Init Notifications...", nullptr, "Core", engine::Color::Magenta());
  LocalNotificationService& service = PlatformServices::Current().localNotifications();
  // Subscribing comes before service.Init() so that an opening raised while the service starts is
  // heard.
  gOpened.Replace(service, service.localNotificationOpened,
                  [](const LocalNotificationContent& notification) { OnOpenedByLocalNoti(notification); });
  service.Init();
  WatchForDueReminders(service);
  if (openedFromNotification) {
    // Opened from a reminder: the same path as the platform's own opened event.
    LocalNotificationContent opened;
    opened.userInfo["id"] = *openedFromNotification;
    // Cleared before the event is raised, so running Init again does not report the same opening
    // twice.
    openedFromNotification.reset();
    service.localNotificationOpened.Invoke(opened);
  }
  LoadWaiterHost* host = LoadWaiterHost::Find();
  if (!host) {
    engine::Log::Warning("NotificationsCoreEasy: no start-up host (Bootstrap) to hold the game scene for the service");
    return;
  }
  // The condition asks for the current service on each check instead of capturing the reference
  // above, so a backend replaced during start-up is the one waited for.
  host->AddLoadWaiter(kLoadWaiterTag, engine::Wait::Until([] {
                        return PlatformServices::Current().localNotifications().IsInitialized();
                      }));
}

void NotificationsCoreEasy::ClearAll() {
  LocalNotificationService& service = PlatformServices::Current().localNotifications();
  service.ClearAllDelivered();
  service.CancelAllPending();
}

void NotificationsCoreEasy::ScheduleDailyCoinNoti(const engine::DateTime& time, int64_t intervalSeconds) {
  LocalNotificationService& service = PlatformServices::Current().localNotifications();
  // The time offset counts from 0 and the id from 1: daily-coin-1 fires at the given time,
  // daily-coin-7 six intervals later.
  for (int k = 0; k < kDailyCoinCount; ++k)
    service.ScheduleAt(DailyCoinContent(k + 1), time.AddSeconds(k * intervalSeconds));
}

void NotificationsCoreEasy::ScheduleD3Noti(std::optional<double> overrideHours) {
  const LocalNotificationContent content = D3Content(engine::Random::Value());
  const engine::DateTime fire = DaysAhead(3, overrideHours);
  // The service takes a delay, so the date is turned back into seconds from now. At 15:00 with an
  // override of 10 this is three days less five hours, 241200 s.
  const int64_t delay = fire.SecondsSinceEpoch() - engine::LocalClock::Now().SecondsSinceEpoch();
  PlatformServices::Current().localNotifications().ScheduleAfter(content, delay, true);
}

void NotificationsCoreEasy::OnOpenedByLocalNoti(const LocalNotificationContent& notification) {
  const auto entry = notification.userInfo.find("id");
  const std::string id = entry != notification.userInfo.end() ? entry->second : kUnknownId;
  SuperLog::Log("Game opened from noti " + id, nullptr, "NOTI", engine::Color::Green());
  AnalyticsCore::OpenAppFromNoti(id, -1);
}

LocalNotificationContent NotificationsCoreEasy::DailyCoinContent(int k) {
  return {kTitle, kDailyCoinBody, {{"id", NotificationsCore::DailyCoinNotiId(k)}}};
}

LocalNotificationContent NotificationsCoreEasy::D3Content(float roll) {
  const std::string opening = roll < 0.5f ? kD3OpeningFlips : kD3OpeningMissYou;
  return {kTitle, opening + " " + kD3Call, {{"id", NotificationsCore::kCommonD3NotiID}}};
}

engine::DateTime NotificationsCoreEasy::DaysAhead(int days, std::optional<double> overrideHours) {
  const int64_t ahead = static_cast<int64_t>(days) * kSecondsPerDay;
  if (!overrideHours) return engine::LocalClock::Now().AddSeconds(ahead);
  engine::DateTime today = engine::LocalClock::Now();
  // Clearing the time of day makes the override a clock time: one day ahead with 9 gives 09:00
  // tomorrow, whatever the time is now.
  today.hour = today.minute = today.second = 0;
  return today.AddSeconds(ahead + HoursToSeconds(*overrideHours));
}

// The widened -0.3f times 3600 is a hair beyond -1080; rounding gives exactly -1080. Halves round
// away from zero.
int64_t NotificationsCoreEasy::HoursToSeconds(double hours) { return std::llround(hours * 3600.0); }

}  // namespace QuorvinExtra
