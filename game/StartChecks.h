#pragma once
// The checks the game runs as the play scene starts: the daily coin (at most once per local calendar
// day), the notification permission and the reminders it allows, the version change that caps progress,
// and the testers' panel on development builds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/LocalClock.h"

class StartChecks {
 public:
  /// `owner` is the component whose life bounds the checks' callbacks.
  explicit StartChecks(engine::Component& owner) : owner_(&owner) {}

  /// Daily coin (once a level was ever finished), the notification permission, then the version check.
  void StartGameChecks();
  /// Pays the daily coin at most once per local calendar day (dailyCoinReceived tells whether it paid) and
  /// shows the daily-coin popup; true when the popup was shown.
  bool TryReceiveDailyCoin();
  /// Asks for notification permission once; once answered and enabled, schedules the reminders.
  void NotiCheck();
  /// Shows the testers' panel on a development build outside the editor, hides it otherwise.
  void DevCheck();
  /// Caps the progress to the levels a new version ships with.
  void VersionCheck();

  /// Coins paid by the last daily-coin check; -1 when that check found no new day, 0 before any.
  int dailyCoinReceived() const { return dailyCoinReceived_; }

  /// Whole days from 2019-01-01 00:00 (the daily coin's epoch) to a local moment.
  static int DayNumber(const engine::DateTime& now);

 private:
  engine::Ref<engine::Component> owner_;
  int dailyCoinReceived_ = 0;
};
