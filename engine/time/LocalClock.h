#pragma once
// Local date and time. Replaceable, so a test or a headless script can decide what "today" is.

#include <cstdint>
#include <string>

namespace engine {

/// A local calendar date and time of day.
struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  /// Days since 1970-01-01 of the date part (can be negative).
  int64_t DaysSinceEpoch() const;
  /// Seconds since 1970-01-01 00:00 of this local date and time.
  int64_t SecondsSinceEpoch() const;
  /// Day of the year, 1..366.
  int DayOfYear() const;
  /// 0 = Sunday .. 6 = Saturday.
  int DayOfWeek() const;
  /// This moment plus a number of seconds (may be negative).
  DateTime AddSeconds(int64_t seconds) const;
  /// The date and time of a count of seconds since the epoch.
  static DateTime FromSecondsSinceEpoch(int64_t seconds);
  /// "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS"; false on anything else (out stays unchanged).
  static bool Parse(const std::string& text, DateTime& out);
  /// "YYYY-MM-DDTHH:MM:SS".
  std::string ToString() const;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

class LocalClock {
 public:
  /// The local date and time now: the system's, or the one set by a test or script.
  static DateTime Now();
  /// Freezes "now" at the given moment (it then moves only with Advance).
  static void Set(const DateTime& now);
  /// Moves a set clock on by some seconds.
  static void Advance(int64_t seconds);
  /// Goes back to the system's local clock.
  static void UseSystem();
  /// True while a set moment replaces the system clock.
  static bool IsSet();
};

}  // namespace engine
