/*
 * Checks what the game's reminder calls leave behind: entries in the desktop scheduler's pending
 * list, lines in the analytics files and lines in the log. The fixture sets the local clock to
 * 2026-12-23 14:30, installs a real DesktopNotificationScheduler and then runs
 * NotificationsCore::Init, so fire times can be compared as exact text. Reminders add up from call
 * to call, so a test that schedules in a loop calls ClearAll first. One test puts a recorder in
 * the scheduler's place, and the last one moves the clock and steps the engine to make reminders
 * fall due.
 */
#include "services/NotificationsCore.h"

#include <cstdlib>

#include "engine/time/LocalClock.h"
#include "services/NotificationsCoreEasy.h"
#include "services/backends/DesktopNotificationScheduler.h"
#include "tests/services/AnalyticsSinkFiles.h"
#include "tests/services/FakeBackends.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::DesktopNotificationScheduler;
using QuorvinExtra::LocalNotificationContent;
using QuorvinExtra::NotificationsCore;
using QuorvinExtra::NotificationsCoreEasy;
using QuorvinExtra::PlatformServices;

// A text that does not parse is reported as a test failure, but the test goes on with a default
// DateTime.
engine::DateTime At(const char* text) {
  engine::DateTime t;
  EXPECT_TRUE(engine::DateTime::Parse(text, t)) << text;
  return t;
}

class NotificationsCoreTest : public services::test::ServicesFixture {
 protected:
  NotificationsCoreTest() {
    engine::LocalClock::Set(At("2026-12-23T14:30:00"));
    // Installed before Init, so that start-up runs against the same scheduler the tests look into.
    scheduler_ = services::test::Install<DesktopNotificationScheduler>(&PlatformServices::SetLocalNotifications);
    NotificationsCore::Init();  // no start-up host here: it only warns that nothing holds the scene
  }
  // The clock is shared by the whole process, so it goes back to system time for the tests that
  // follow.
  ~NotificationsCoreTest() override { engine::LocalClock::UseSystem(); }

  /// The pending notifications as "id fireAt repeat".
  std::vector<std::string> Pending() const {
    std::vector<std::string> out;
    // A missing id, fireAt or repeat shows up as "?", so the comparison fails with readable text
    // instead of an exception.
    for (const nlohmann::json& n : scheduler_->pending())
      out.push_back(n["userInfo"].value("id", "?") + " " + n.value("fireAt", "?") + " " + n.value("repeat", "?"));
    return out;
  }

  DesktopNotificationScheduler* scheduler_ = nullptr;
};

TEST_F(NotificationsCoreTest, DailyCoinRemindersAreSevenDaysFromTheFirstFireTime) {
  struct Case {
    const char* now;
    // overrideHours replaces the time of day, so 9.5 means 09:30; shiftHour is then added in hours
    // and may be negative.
    std::optional<double> overrideHours, shiftHour;
    const char* first;
  };
  // The base is one day after `now`. In the last case 00:10 on 31 December leads to 00:10 on 1
  // January, and the 18 minutes off bring it back across midnight to 23:52 on the 31st, the same
  // day the call was made.
  const Case cases[] = {
      {"2026-12-23T14:30:00", std::nullopt, std::nullopt, "2026-12-24T14:30:00"},
      // The game's own call: a full day less 18 minutes.
      {"2026-12-23T14:30:00", std::nullopt, NotificationsCore::kDailyCoinShiftHours, "2026-12-24T14:12:00"},
      {"2026-12-23T14:30:00", 9.5, std::nullopt, "2026-12-24T09:30:00"},
      {"2026-12-23T14:30:00", 9.5, -0.5, "2026-12-24T09:00:00"},
      {"2026-12-31T00:10:00", std::nullopt, NotificationsCore::kDailyCoinShiftHours, "2026-12-31T23:52:00"},
  };
  for (const Case& c : cases) {
    engine::LocalClock::Set(At(c.now));
    // Scheduling adds to what is already pending, so without this the second case would find
    // fourteen entries.
    NotificationsCore::ClearAll();
    NotificationsCore::ScheduleDailyCoinNoti(c.overrideHours, c.shiftHour);
    std::vector<std::string> expected;
    for (int k = 0; k < 7; ++k) {
      // Ids count from 1 and days from 0, so daily-coin-7 fires 6 x 86400 = 518400 seconds after
      // the first.
      expected.push_back("daily-coin-" + std::to_string(k + 1) + " " + At(c.first).AddSeconds(k * 86400).ToString() +
                         " none");
    }
    EXPECT_EQ(Pending(), expected) << c.now;
  }
  // Looks at the seven reminders left over from the last case.
  for (const nlohmann::json& n : scheduler_->pending()) {
    EXPECT_EQ(n["title"], "Brindlewick");
    EXPECT_EQ(n["body"], "Your daily coin is ready! Tap to receive.");
    EXPECT_EQ(n["userInfo"].size(), 1u);
  }
}

TEST_F(NotificationsCoreTest, TheNextFireTimeIsLogged) {
  NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
  EXPECT_TRUE(LogContains("Scheduling daily coin notification"));
  // The log line stops at the minute, unlike the stored fire time, which has seconds.
  EXPECT_TRUE(LogContains("Next noti: 2026-12-24 14:12"));
}

TEST_F(NotificationsCoreTest, TheComeBackReminderFiresThreeDaysOutAndRepeatsWeekly) {
  NotificationsCore::ScheduleD3Noti();
  // 10.25 hours is 10:15 on the third day. The first call passes no hour and keeps the current
  // 14:30; the second does not replace it, although both have the id d3.
  NotificationsCore::ScheduleD3Noti(10.25);
  EXPECT_TRUE(LogContains("Scheduling D3 notification"));
  EXPECT_EQ(Pending(), (std::vector<std::string>{"d3 2026-12-26T14:30:00 weekly", "d3 2026-12-26T10:15:00 weekly"}));
  const std::string body = scheduler_->pending()[0]["body"];
  // The opening is picked by a random roll, so either text is right here; the next test pins the
  // choice down with fixed rolls.
  EXPECT_TRUE(body == "Don't miss out on amazing flips! Tap to come play!" ||
              body == "Your flippers miss you :( Tap to come play!")
      << body;
}

TEST_F(NotificationsCoreTest, TheComeBackOpeningDependsOnTheRoll) {
  // The split is at one half: 0.4999 still gives the first text and 0.5 already gives the second.
  // Both ends of the range, 0 and 1, are covered.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "Don't miss out on amazing flips! Tap to come play!"},
      {0.4999f, "Don't miss out on amazing flips! Tap to come play!"},
      {0.5f, "Your flippers miss you :( Tap to come play!"},
      {1.0f, "Your flippers miss you :( Tap to come play!"},
  };
  for (const auto& [roll, body] : cases) {
    const LocalNotificationContent content = NotificationsCoreEasy::D3Content(roll);
    EXPECT_EQ(content.title, "Brindlewick");
    EXPECT_EQ(content.body, body) << roll;
    EXPECT_EQ(content.userInfo, (std::map<std::string, std::string>{{"id", "d3"}}));
  }
}

TEST_F(NotificationsCoreTest, ClearAllEmptiesTheScheduleAndTheTray) {
  NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
  NotificationsCore::ScheduleD3Noti();
  // Seven daily reminders and one d3.
  ASSERT_EQ(scheduler_->pending().size(), 8u);
  NotificationsCore::ClearAll();
  EXPECT_TRUE(scheduler_->pending().empty());
  EXPECT_TRUE(scheduler_->delivered().empty());
  // A second scheduler on the same file shows that the clearing reached the disk and not just this
  // object's memory.
  DesktopNotificationScheduler reloaded(scheduler_->file());  // what the next run would find
  reloaded.Init();
  EXPECT_TRUE(reloaded.pending().empty());
}

TEST_F(NotificationsCoreTest, TwoChecksInARowLeaveOneSetOfReminders) {
  for (int check = 0; check < 2; ++check) {
    NotificationsCore::ClearAll();
    NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
    NotificationsCore::ScheduleD3Noti();
    // Moves the second check to 15:30. Its reminders replace the first set, so the daily one falls
    // at 15:12 (a day less 18 minutes) and the d3 at 15:30, with 8 entries and not 16.
    engine::LocalClock::Advance(3600);
  }
  const std::vector<std::string> pending = Pending();
  ASSERT_EQ(pending.size(), 8u);
  EXPECT_EQ(pending.front(), "daily-coin-1 2026-12-24T15:12:00 none");
  EXPECT_EQ(pending.back(), "d3 2026-12-26T15:30:00 weekly");
}

TEST_F(NotificationsCoreTest, OpeningFromANotificationIsReportedOnce) {
  NotificationsCore::Init();  // a second start-up must not double the report
  scheduler_->SimulateOpened({"Brindlewick", "body", {{"id", "daily-coin-3"}}});
  // Content without an id is still reported, under the name "unknown".
  scheduler_->SimulateOpened({"Brindlewick", "body", {}});
  EXPECT_TRUE(LogContains("Game opened from noti daily-coin-3"));
  EXPECT_TRUE(LogContains("Game opened from noti unknown"));
  const auto ga = services::test::ReadSink(dir_, "gameanalytics");
  ASSERT_EQ(ga.size(), 2u);
  // The event name, the reminder's id and the delay are joined with colons; the delay is -1 here.
  EXPECT_EQ(ga[0]["params"]["eventId"], "open_app_from_noti:daily-coin-3:-1");
  EXPECT_EQ(ga[1]["params"]["eventId"], "open_app_from_noti:unknown:-1");
  const auto custom = services::test::ReadSink(dir_, "engine");
  ASSERT_EQ(custom.size(), 2u);
  EXPECT_EQ(custom[1], (QuorvinExtra::AnalyticsData{{"event", "open_app_from_noti"},
                                                    {"params", {{"noti", "unknown"}, {"delay", -1.0}}}}));
}

TEST_F(NotificationsCoreTest, TheBackendHandsEachReminderToTheService) {
  // Init is not run again: the scheduling call must find the service that is installed at that
  // moment. scheduler_ is no longer that service, so only the recorder is read from here on.
  auto* recording =
      services::test::Install<services::test::RecordingNotifications>(&PlatformServices::SetLocalNotifications);
  // An hour of 0.0 is a real override meaning midnight, not the same as passing none. The 57.5
  // hours until then make 57.5 x 3600 = 207000 seconds.
  NotificationsCore::ScheduleD3Noti(0.0);
  // Midnight of the third day from 14:30 is 2 days and 9.5 hours away.
  EXPECT_EQ(recording->calls, (std::vector<std::string>{"ScheduleAfter d3 207000 weekly"}));
}

// A reminder falls due while the game runs: the game delivers it (once a second it looks), a weekly one
// comes back a week on, and the running game hears of it; a start from a reminder takes the opened path.
TEST_F(NotificationsCoreTest, DueRemindersAreDeliveredWhileTheGameRunsAndAStartFromOneIsReported) {
  // Set before the frames below deliver anything, and unset at the end because the environment
  // belongs to the whole process.
  setenv("BRINDLEWICK_NO_DESKTOP_NOTIFICATIONS", "1", 1);
  NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
  NotificationsCore::ScheduleD3Noti();
  std::vector<std::string> heard;
  // Ids are collected in the order of delivery; at() throws if a delivered reminder has no id.
  scheduler_->localNotificationDelivered.Add(
      [&heard](const QuorvinExtra::LocalNotificationContent& c) { heard.push_back(c.userInfo.at("id")); });
  engine_.Frame(1.0 / 60);
  EXPECT_TRUE(heard.empty()) << "nothing is due yet";

  engine::LocalClock::Set(At("2026-12-26T15:00:00"));  // three days on: three daily reminders and the d3
  // The step is longer than the one-second interval between looks, so this frame is sure to check.
  // By 15:00 on the 26th the 14:12 reminders of the 24th, 25th and 26th are due, and so is the d3
  // of 14:30.
  engine_.Frame(1.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"daily-coin-1", "daily-coin-2", "daily-coin-3", "d3"}));
  EXPECT_EQ(scheduler_->delivered().size(), 4u);
  const std::vector<std::string> pending = Pending();
  ASSERT_EQ(pending.size(), 5u) << "four daily reminders and the d3 again";
  // The next week counts from the planned 14:30 on the 26th, not from the delivery at 15:00, so a
  // late delivery does not shift the weekly time.
  EXPECT_EQ(pending.back(), "d3 2027-01-02T14:30:00 weekly");
  engine_.Frame(1.1);
  EXPECT_EQ(heard.size(), 4u) << "each reminder is delivered once";

  // Stands for a launch from a reminder: the id is put here before Init, which reports the opening
  // and empties the field so that a later Init does not report it again.
  NotificationsCoreEasy::openedFromNotification = "daily-coin-2";
  NotificationsCore::Init();
  EXPECT_TRUE(LogContains("Game opened from noti daily-coin-2"));
  EXPECT_FALSE(NotificationsCoreEasy::openedFromNotification) << "taken once";
  const auto custom = services::test::ReadSink(dir_, "engine");
  ASSERT_FALSE(custom.empty());
  EXPECT_EQ(custom.back(), (QuorvinExtra::AnalyticsData{{"event", "open_app_from_noti"},
                                                        {"params", {{"noti", "daily-coin-2"}, {"delay", -1.0}}}}));
  unsetenv("BRINDLEWICK_NO_DESKTOP_NOTIFICATIONS");
}

}  // namespace
