// The shipped scripts that meet the start-up popups: the notification question and the daily coin, played
// through the whole game with the reminders kept where the desktop keeps them.

#include <fstream>
#include <set>
#include <string>

#include "game/GamePrefs.h"
#include "services/GameSettings.h"
#include "services/NotificationsCore.h"
#include "services/NotificationsCoreEasy.h"
#include "services/backends/DesktopNotificationScheduler.h"
#include "tests/app/ScenarioFixture.h"

namespace {

// The two helpers read different records: PendingIds opens the scheduler's file in the fixture's
// data directory, which carries over from Play to PlayRelaunched, while DailyCoinsReceived looks
// only at the log inside the report it is handed.
class PopupScenarioTest : public app_test::ScenarioFixture {
 protected:
  // The ids of the reminders waiting to fire, as the desktop scheduler stored them.
  std::multiset<std::string> PendingIds() const {
    // A multiset keeps duplicates, so a reminder scheduled twice gives a count of 2 and fails the
    // checks for exactly 1.
    std::multiset<std::string> ids;
    std::ifstream in(dir_ / QuorvinExtra::DesktopNotificationScheduler::kFileName);
    // With exceptions turned off, a missing or malformed file parses to a discarded value, which
    // is not an object, so the caller gets an empty set and fails on its counts instead of on a
    // throw.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("pending")) return ids;
    // An entry without an id goes in as an empty string, so it still adds to the total size.
    for (const nlohmann::json& p : j["pending"]) ids.insert(p["userInfo"].value("id", std::string()));
    return ids;
  }
  static int DailyCoinsReceived(const nlohmann::json& report) {
    int paid = 0;
    for (const nlohmann::json& line : report["log"]) {
      if (line["text"].get<std::string>().find("Receive DailyCoin: ") != std::string::npos) ++paid;
    }
    return paid;
  }
};

TEST_F(PopupScenarioTest, AFreshPlayerAnswersYesAndTheRemindersAreScheduledThenAndAfterARelaunchTheNextDay) {
  const nlohmann::json first = Play("answer-notifications-yes.json");
  ASSERT_TRUE(first.contains("prefs"));
  EXPECT_EQ(first["prefs"].value(GamePrefs::kAskedNoti, std::string()), "1") << "the question was asked and answered";
  const std::string setting =
      QuorvinExtra::GameSettings::GetSetting(QuorvinExtra::GameSettings::Setting::Notifications)->Key();
  EXPECT_EQ(first["prefs"].value(setting, 0), 1) << "yes is the notification setting";
  ASSERT_EQ(first["levels"].size(), 1u);
  EXPECT_EQ(first["levels"][0]["result"], "won") << "the answer left the level playable";
  EXPECT_EQ(PendingIds().count(QuorvinExtra::NotificationsCore::kCommonD3NotiID), 1u);

  // This run starts from the store and reminders the first one saved, so it has to come second;
  // its own engine keeps anything held only in memory from carrying over.
  const nlohmann::json second = PlayRelaunched("next-day-return.json");
  ASSERT_TRUE(second.contains("prefs"));
  EXPECT_EQ(second["scriptErrors"].size(), 0u) << "the daily-coin popup was there to collect";
  const std::multiset<std::string> pending = PendingIds();
  EXPECT_EQ(pending.count(QuorvinExtra::NotificationsCore::kCommonD3NotiID), 1u);
  for (int k = 1; k <= QuorvinExtra::NotificationsCoreEasy::kDailyCoinCount; ++k) {
    EXPECT_EQ(pending.count(QuorvinExtra::NotificationsCore::DailyCoinNotiId(k)), 1u) << "daily reminder " << k;
  }
  // Each expected id was found exactly once above, so a total of one plus the daily count leaves
  // no room for any other pending reminder.
  EXPECT_EQ(pending.size(), 1u + QuorvinExtra::NotificationsCoreEasy::kDailyCoinCount);
  EXPECT_EQ(DailyCoinsReceived(second), 1) << "the new day's coin is paid once";
  // The balance may grow only by the daily amount the first run stored: ending that run with 100
  // coins and a DAILY_COIN of 20, the second must end with 120.
  EXPECT_EQ(second["prefs"].value("COIN", 0) - first["prefs"].value("COIN", 0), first["prefs"].value("DAILY_COIN", 0));
}

TEST_F(PopupScenarioTest, TheSoundTurnedOffInTheSettingsPanelStaysOffAfterARelaunch) {
  const std::string sound = QuorvinExtra::GameSettings::GetSetting(QuorvinExtra::GameSettings::Setting::Sound)->Key();
  const std::string vibration =
      QuorvinExtra::GameSettings::GetSetting(QuorvinExtra::GameSettings::Setting::Vibration)->Key();
  const nlohmann::json first = Play("turn-sound-off.json");
  ASSERT_TRUE(first.contains("prefs"));
  // The default of -1 tells a setting that was never stored from one stored as 0, which is off.
  EXPECT_EQ(first["prefs"].value(sound, -1), 0) << "the press stored it";
  // A setting nobody pressed has no key at all, so this would also catch the panel writing out its
  // defaults.
  EXPECT_FALSE(first["prefs"].contains(vibration)) << "the other settings were left alone";

  const nlohmann::json second = PlayRelaunched("open-settings.json");
  ASSERT_TRUE(second.contains("prefs"));
  EXPECT_EQ(second["scriptErrors"].size(), 0u) << "the panel opened again";
  EXPECT_EQ(second["prefs"].value(sound, -1), 0) << "opening the panel shows the setting without changing it";
  EXPECT_FALSE(QuorvinExtra::GameSettings::Sound()) << "read back from the store";
}

}  // namespace
