/*
 * Runs the start-of-play checks against the saved preferences. StartGameChecks takes the coin, the
 * notifications and the version in that order, so the coin condition reads the progress before a
 * version change lowers it. The notification answer arrives through a callback that re-enters
 * NotiCheck. DevCheck is not part of that sequence and needs its own call.
 */
#include "game/StartChecks.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/app/BuildFlags.h"
#include "engine/core/Log.h"
#include "game/GameEvents.h"
#include "game/GamePrefs.h"
#include "game/VersionConfig.h"
#include "services/GameSettings.h"
#include "services/NotificationsCore.h"
#include "toolkit/SuperLog.h"

namespace {

using QuorvinExtra::SuperLog;

const engine::DateTime kDailyCoinEpoch{2019, 1, 1, 0, 0, 0};

// Shortest text that reads back as the same double, so 1.5 logs as "1.5" and not "1.500000".
// to_chars writes no terminator, hence the end pointer.
std::string ShortDouble(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

int StartChecks::DayNumber(const engine::DateTime& now) {
  // The epoch is a midnight, so whole days since it are the difference of the calendar days.
  return static_cast<int>(now.DaysSinceEpoch() - kDailyCoinEpoch.DaysSinceEpoch());
}

void StartChecks::StartGameChecks() {
  if (GamePrefs::LastFinishedLevel() >= 0) TryReceiveDailyCoin();
  NotiCheck();
  VersionCheck();
}

bool StartChecks::TryReceiveDailyCoin() {
  const int64_t last = kDailyCoinEpoch.SecondsSinceEpoch() + int64_t{GamePrefs::DailyCoinLastReceived()} * 86400;
  const engine::DateTime now = engine::LocalClock::Now();
  // Counted from midnight of the last paid day, not from the moment of payment: paid on day 10 at
  // 23:00, a check on day 11 at 00:05 sees 86700 s, one whole day. A clock set back gives a
  // negative span, which pays nothing.
  const int64_t spanSeconds = now.SecondsSinceEpoch() - last;
  const int64_t wholeDays = spanSeconds / 86400;  // towards zero, as a time span counts its days
  SuperLog::Log("Days since last DailyCoin: " + std::to_string(wholeDays) + " _ " +
                    ShortDouble(static_cast<double>(spanSeconds) / 86400.0),
                nullptr, "PREGAME", engine::Color::Green());
  if (wholeDays < 1) {
    dailyCoinReceived_ = -1;
    return false;
  }
  const int amount = GamePrefs::DailyCoin();
  GamePrefs::AddCoin(amount);
  dailyCoinReceived_ = amount;
  GameEvents& events = GameEvents::Of();
  // The balance and dailyCoinReceived_ are already updated when the listeners run.
  if (amount > 0) events.coinsAdded.Invoke(amount);
  // In god mode the day is not stored, so a later check on the same day can pay again.
  if (!events.GodMode()) GamePrefs::SetDailyCoinLastReceived(DayNumber(now));
  SuperLog::Log("Receive DailyCoin: " + std::to_string(amount), nullptr, "PREGAME", engine::Color::Green());
  PlayPrompts* prompts = events.Prompts();
  return prompts && prompts->ShowDailyCoin(amount);
}

void StartChecks::NotiCheck() {
  using QuorvinExtra::NotificationsCore;
  // Clearing first lets each check rebuild the schedule instead of adding to it.
  NotificationsCore::ClearAll();
  if (!GamePrefs::AskedNoti()) {
    // Unanswered (no popup to ask with) leaves the question for the next check.
    if (PlayPrompts* prompts = GameEvents::Of().Prompts()) {
      prompts->AskNotifications([this, owner = owner_](bool b) {
        GamePrefs::SetAskedNoti(true);
        QuorvinExtra::GameSettings::SetSetting(QuorvinExtra::GameSettings::Setting::Notifications, b);
        SuperLog::Log(std::string("Noti settings: ") + (b ? "True" : "False"));
        // Both answers are stored by now, so this second pass skips the question and goes on to
        // scheduling. The owner test guards `this`, which may be gone when the answer comes late.
        if (owner) NotiCheck();
      });
    }
    return;
  }
  if (QuorvinExtra::GameSettings::Notifications()) {
    if (GamePrefs::LastFinishedLevel() >= 0) {
      NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
    }
    NotificationsCore::ScheduleD3Noti(std::nullopt);
  }
}

void StartChecks::DevCheck() {
  const GameEvents& events = GameEvents::Of();
  if (events.showDebugPanel) {
    // Opened at start for a tester's run (--dev); a debug build alone keeps it behind the backdoor, so a
    // developer's game and every scripted run start on the game itself.
    events.showDebugPanel(!engine::BuildFlags::IsEditor() && engine::BuildFlags::IsDevRequested());
  }
}

void StartChecks::VersionCheck() {
  const std::string current = engine::BuildFlags::Version();
  const std::string lastOpen = GamePrefs::LastOpenAppVersion();
  if (current == lastOpen) return;
  if (const VersionConfig* config = VersionConfig::Instance()) {
    if (const VersionConfig::Levels* entry = config->LastBiggerThan(lastOpen)) {
      const int n = entry->totalLevels;
      SuperLog::Log("New version detected. Capping last finished and last played level. " +
                        std::to_string(GamePrefs::LastFinishedLevel()) + "_" +
                        std::to_string(GamePrefs::LastPlayedLevel()) + " -> " + std::to_string(n),
                    nullptr, "CHECK", engine::Color::Magenta());
      // Finished is a 0-based index, so n levels end at n - 1, while played may point one past it:
      // with n = 50, 60 and 61 become 49 and 50. Lower progress stays as it is.
      GamePrefs::SetLastFinishedLevel(std::min(GamePrefs::LastFinishedLevel(), n - 1));
      GamePrefs::SetLastPlayedLevel(std::min(GamePrefs::LastPlayedLevel(), n));
    }
  }
  // Stored even when no entry matched, so the check runs once per version change.
  GamePrefs::SetLastOpenAppVersion(current);
}
