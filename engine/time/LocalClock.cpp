/*
 * Converts between calendar dates and plain counts of days or seconds since 1970-01-01, and
 * supplies the current local time. The arithmetic goes through day numbers, with each day 86400
 * seconds long and no time zone applied. One optional seconds count, shared by the whole process,
 * replaces the system clock while it holds a value. Set and Advance fill it, UseSystem empties it,
 * and Now looks at it first.
 */
#include "engine/time/LocalClock.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace engine {
namespace {

std::optional<int64_t> gFixedSeconds;

// Days from civil date, proleptic Gregorian (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // An era is 400 years or 146097 days. Subtracting 399 makes the division round down for negative
  // years: -1 gives era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 and February 11; (153 * month + 2) / 5 is the days before that month. For 1
  // April: 155 / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 counted from 1 March of year 0, so that date comes out
  // as 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years and eras.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Taking out the leap days first lets a division by 365 find the year. The era's last day,
  // 146096, becomes 145999 and stays in year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Needs m in 1..12, as it indexes the table; Parse tests the month before calling.
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

int64_t DateTime::DaysSinceEpoch() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int64_t DateTime::SecondsSinceEpoch() const {
  return DaysSinceEpoch() * 86400 + hour * 3600 + minute * 60 + second;
}

int DateTime::DayOfYear() const {
  return static_cast<int>(DaysSinceEpoch() - DaysFromCivil(year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
  // The remainder is negative before 1970, hence the added 7. For 1969-12-31: -1 + 7 + 4 = 10, and
  // 10 % 7 = 3, a Wednesday.
  int64_t d = DaysSinceEpoch();
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((d % 7) + 7 + 4) % 7);
}

DateTime DateTime::FromSecondsSinceEpoch(int64_t s) {
  // Round down, so the remainder stays in 0..86399. For s = -1, days is -1 and rem 86399: 23:59:59
  // on 1969-12-31.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rem = s - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>((rem % 3600) / 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

DateTime DateTime::AddSeconds(int64_t seconds) const { return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds); }

bool DateTime::Parse(const std::string& text, DateTime& out) {
  DateTime t;
  char tail = 0;
  // The trailing %c detects what follows the date: three conversions mean nothing does, four with
  // 'T' mean a time should.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &t.year, &t.month, &t.day, &tail);
  if (n == 4 && tail == 'T') {
    char extra = 0;
    n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &extra);
    // A seventh conversion means text after the seconds, fewer than six an incomplete time.
    if (n != 6) return false;
  } else if (n != 3) {
    return false;
  }
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) return false;
  // Assigned after all checks, which is what leaves out untouched on failure.
  out = t;
  return true;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime LocalClock::Now() {
  if (gFixedSeconds) return DateTime::FromSecondsSinceEpoch(*gFixedSeconds);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime t;
  // tm_year counts from 1900 and tm_mon from 0.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return t;
}

void LocalClock::Set(const DateTime& now) { gFixedSeconds = now.SecondsSinceEpoch(); }

void LocalClock::Advance(int64_t seconds) {
  // A clock still following the system is first frozen at its present time, so afterwards it no
  // longer runs on by itself.
  if (!gFixedSeconds) gFixedSeconds = Now().SecondsSinceEpoch();
  *gFixedSeconds += seconds;
}

void LocalClock::UseSystem() { gFixedSeconds.reset(); }
bool LocalClock::IsSet() { return gFixedSeconds.has_value(); }

}  // namespace engine
