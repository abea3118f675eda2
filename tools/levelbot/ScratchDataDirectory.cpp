#include "tools/levelbot/ScratchDataDirectory.h"

#include <unistd.h>

#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

namespace {

std::filesystem::path& Active() {
  static std::filesystem::path folder;
  return folder;
}

// The process that made the folder; a forked child never removes its parent's.
pid_t& Maker() {
  static pid_t pid = 0;
  return pid;
}

}  // namespace

ScratchDataDirectory::ScratchDataDirectory() {
  if (!Active().empty()) return;
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "brindlewick-levelbot-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) {
    // Still never the player's folder: the pattern's own name is tried (and removed afterwards); if that cannot be
    // made either, the services' writes fail with their own messages.
    name.assign(pattern.begin(), pattern.end());
    name.push_back('\0');
  }
  outermost = true;
  previous = engine::DataDirectory::Overridden();
  Active() = name.data();
  Maker() = ::getpid();
  engine::DataDirectory::Override(Active());
}

ScratchDataDirectory::~ScratchDataDirectory() {
  if (!outermost) return;
  if (Maker() == ::getpid()) {
    std::error_code ec;
    std::filesystem::remove_all(Active(), ec);
  }
  engine::DataDirectory::Override(previous);
  Active().clear();
}

std::filesystem::path ScratchDataDirectory::Current() { return Active(); }
