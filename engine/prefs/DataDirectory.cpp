/*
 * Works out which folder holds the player's files. Path takes the override if one is set,
 * otherwise DefaultPath, which falls from XDG_DATA_HOME to the home directory to the temporary
 * directory. The override is process-wide state, and an empty path in it means none.
 */
#include "engine/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path& OverridePath() {
  static fs::path path;
  return path;
}

// XDG says a relative value is to be ignored, and an empty one means unset.
fs::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path HomeDirectory() {
  fs::path home = AbsoluteFromEnv("HOME");
  if (!home.empty()) return home;
  // Reached when HOME is unset, empty or relative; the user database then supplies the home
  // directory.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    fs::path fromPasswd(entry->pw_dir);
    if (fromPasswd.is_absolute()) return fromPasswd;
  }
  return {};
}

}  // namespace

fs::path DataDirectory::DefaultPath() {
  fs::path dataHome = AbsoluteFromEnv("XDG_DATA_HOME");
  if (dataHome.empty()) {
    const fs::path home = HomeDirectory();
    if (!home.empty()) dataHome = home / ".local" / "share";
  }
  if (dataHome.empty()) {
    // No home at all (a bare service account): keep running rather than write into the working directory.
    std::error_code ec;
    dataHome = fs::temp_directory_path(ec);
    if (ec) dataHome = "/tmp";
  }
  return dataHome / kFolderName;
}

fs::path DataDirectory::Path() {
  const fs::path dir = OverridePath().empty() ? DefaultPath() : OverridePath();
  std::error_code ec;
  // Runs on every call, so a folder deleted meanwhile is made again; an existing one is not an
  // error.
  fs::create_directories(dir, ec);
  if (ec) Log::Error("DataDirectory: cannot create " + dir.string() + ": " + ec.message());
  return dir;
}

fs::path DataDirectory::PrefsFile() { return Path() / kPrefsFileName; }

fs::path DataDirectory::Overridden() { return OverridePath(); }

void DataDirectory::Override(const fs::path& dir) {
  if (dir.empty()) {
    OverridePath().clear();
    return;
  }
  std::error_code ec;
  fs::path absolute = fs::absolute(dir, ec);
  // Normalising is purely textual: from /home/p, saves/../profile becomes /home/p/profile. If the
  // absolute path cannot be found, dir is kept as given.
  OverridePath() = ec ? dir : absolute.lexically_normal();
}

}  // namespace engine
