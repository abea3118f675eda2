#include "engine/assets/Assets.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& AppRoot() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

std::filesystem::path Assets::Root() {
  // Read every time: tests and tools change it between loads, and it costs nothing next to a file read.
  if (const char* env = std::getenv(kRootVariable); env && *env) return std::filesystem::path(env);
  if (!AppRoot().empty()) return AppRoot();
  return std::filesystem::path(BW_SOURCE_DIR) / "assets";
}

void Assets::SetRoot(std::filesystem::path root) { AppRoot() = std::move(root); }

std::filesystem::path Assets::Path(std::string_view relative) { return Root() / std::filesystem::path(relative); }

std::filesystem::path Assets::DataPath(std::string_view name) {
  return Root() / "data" / (std::string(name) + ".json");
}

bool Assets::HasData(std::string_view name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(DataPath(name), ec);
}

}  // namespace engine
