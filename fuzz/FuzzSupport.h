#pragma once
// What every fuzz target shares: a quiet log that cannot grow without bound, and a scratch folder of the
// process for targets that go through files.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"

namespace fuzz {

/// Keeps the console quiet (an input reports its problems in thousands of lines a second) and the run log
/// short. Call once per input.
inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetConsoleEcho(false);
    engine::Log::SetRunLogCap(1000);
    return true;
  }();
  (void)once;
  engine::Log::ClearRunLog();
}

/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

/// The input parsed as the game parses a JSON file (with its size and depth limits); its problems go into
/// `report`, which logs nothing.
inline std::optional<nlohmann::json> ParseJson(const uint8_t* data, size_t size, engine::LoadReport& report) {
  report.SetLogging(false);
  return engine::JsonFile::Parse(Text(data, size), "fuzz.json", report);
}

/// Takes values off the front of an input; past its end every value is zero or empty.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  size_t remaining() const { return size_ - at_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool Bool() { return Byte() & 1; }
  /// A number in [lo, hi].
  int64_t InRange(int64_t lo, int64_t hi) {
    const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
    return lo + static_cast<int64_t>(Bits() % (span == 0 ? 1 : span));
  }
  /// Eight bytes as they come: any integer.
  uint64_t Bits() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | Byte();
    return v;
  }
  /// Eight bytes as a double's bits: NaNs, infinities and subnormals included.
  double Double() {
    const uint64_t bits = Bits();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  /// A length byte (at most `max`), then that many bytes.
  std::string Text(size_t max) {
    const size_t n = std::min<size_t>(Byte() % (max + 1), remaining());
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

/// An empty folder of this process (emptied on every call).
inline std::filesystem::path FreshFolder(std::string_view name) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bw-fuzz-" + std::string(name) + "-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace fuzz
