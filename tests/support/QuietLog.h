#pragma once
// Keeps the engine log off the console while a test feeds in bad data on purpose; the lines still reach
// the run log and the listeners, so the test can check them.

namespace support {

/// Turns the console echo off for its lifetime (on again when the last guard alive ends).
class QuietLog {
 public:
  QuietLog();
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
  ~QuietLog();
};

}  // namespace support
