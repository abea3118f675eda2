/*
 * Parses dotted versions into four numbers and compares them from the left, which is what the
 * table lookup rests on. Malformed text yields no result; the checks on an entry log that and
 * answer false.
 */
#include "game/VersionConfig.h"

#include <array>
#include <charconv>

#include "engine/core/Log.h"

namespace {

// Up to four components; absent ones are -1 so they sort below any present one.
std::optional<std::array<long long, 4>> Parse(const std::string& text) {
  // "1.10.3" becomes {1, 10, 3, -1}.
  std::array<long long, 4> parts{-1, -1, -1, -1};
  size_t count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (count == 4) return std::nullopt;
    long long v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    // from_chars accepts a minus sign, so negatives are refused here, as are numbers too big for
    // long long.
    if (ec != std::errc() || v < 0) return std::nullopt;
    parts[count++] = v;
    p = next;
    if (p < end) {
      if (*p != '.') return std::nullopt;
      ++p;
      // A trailing dot, as in "1.2.", is malformed.
      if (p == end) return std::nullopt;
    }
  }
  if (count < 2) return std::nullopt;
  return parts;
}

}  // namespace

std::optional<int> VersionConfig::Compare(const std::string& a, const std::string& b) {
  auto pa = Parse(a);
  auto pb = Parse(b);
  if (!pa || !pb) return std::nullopt;
  for (size_t i = 0; i < 4; ++i) {
    if ((*pa)[i] != (*pb)[i]) return (*pa)[i] < (*pb)[i] ? -1 : 1;
  }
  return 0;
}

namespace {
std::optional<int> CompareOrLog(const std::string& a, const std::string& b) {
  auto c = VersionConfig::Compare(a, b);
  if (!c) engine::Log::Error("Version '" + a + "' or '" + b + "' is not a dotted numeric version of 2 to 4 parts");
  return c;
}
}  // namespace

// An empty optional equals no int, so all three are false for a malformed version.
bool VersionConfig::VerBase::IsSmaller(const std::string& v) const { return CompareOrLog(version, v) == -1; }
bool VersionConfig::VerBase::IsBigger(const std::string& v) const { return CompareOrLog(version, v) == 1; }
bool VersionConfig::VerBase::IsEqual(const std::string& v) const { return CompareOrLog(version, v) == 0; }

const VersionConfig::Levels* VersionConfig::LastBiggerThan(const std::string& version) const {
  const Levels* found = nullptr;
  for (const Levels& l : levels) {
    // No break, so the last match wins: with 1.0, 1.1 and 1.2 listed, 1.0 finds 1.2.
    if (l.IsBigger(version)) found = &l;
  }
  return found;
}
