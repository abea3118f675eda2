#pragma once
// Where designer data lives on disk. The folder is, first found: the BRINDLEWICK_ASSETS environment
// variable, the folder the application set with SetRoot, or the source tree's assets/ folder.

#include <filesystem>
#include <string_view>

namespace engine {

class Assets {
 public:
  /// Environment variable that overrides the assets folder (for packaged builds and tools).
  static constexpr const char* kRootVariable = "BRINDLEWICK_ASSETS";

  /// The assets folder.
  static std::filesystem::path Root();
  /// Sets the folder used when the environment variable is not set; an empty path restores the default.
  static void SetRoot(std::filesystem::path root);
  /// A path inside the assets folder, e.g. Path("data/GameBook.json").
  static std::filesystem::path Path(std::string_view relative);
  /// The file of the data asset `name`: assets/data/<name>.json.
  static std::filesystem::path DataPath(std::string_view name);
  /// True when the data asset `name` has a file.
  static bool HasData(std::string_view name);
};

}  // namespace engine
