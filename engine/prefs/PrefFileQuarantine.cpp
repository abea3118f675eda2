/*
 * Picks one unused name built from the current UTC second, then renames the database and whichever
 * companions exist to it, main file first. The first failed rename ends the move, and nothing
 * already renamed is put back.
 */
#include "engine/prefs/PrefFileQuarantine.h"

#include <array>
#include <chrono>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Companions SQLite keeps beside a database; each belongs to the bytes of the main file.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  // += appends to the last path component; /= would start a new one.
  result += suffix;
  return result;
}

bool Exists(const fs::path& file) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec;
}

// A name no earlier move used, for the file and all its companions, so nothing is ever overwritten.
fs::path FreeAsideName(const fs::path& file) {
  const std::string stem = ".corrupt-" + UtcStamp();
  for (int n = 1;; ++n) {
    // A second move within the same second gets "-2", the next "-3".
    fs::path candidate = WithSuffix(file, n == 1 ? stem : stem + "-" + std::to_string(n));
    bool taken = Exists(candidate);
    // A leftover "-wal" alone rules a candidate out, because rename replaces an existing file on
    // POSIX.
    for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
    if (!taken) return candidate;
  }
}

}  // namespace

std::optional<fs::path> PrefFileQuarantine::MoveAside(const fs::path& file, std::string* error) {
  const fs::path aside = FreeAsideName(file);
  std::error_code ec;
  // A missing main file is no error; stray companions are still moved.
  if (Exists(file)) {
    fs::rename(file, aside, ec);
    if (ec) {
      *error = "cannot rename " + file.string() + " to " + aside.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  for (const char* suffix : kCompanionSuffixes) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      *error = "cannot rename " + companion.string() + " aside: " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace engine
