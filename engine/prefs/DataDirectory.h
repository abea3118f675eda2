#pragma once
// Where the player's own files live (preferences, analytics logs, scheduled notifications): one folder per
// profile, following the XDG base directories on the desktop.

#include <filesystem>

namespace engine {

/// The player's data directory: $XDG_DATA_HOME/brindlewick/, else $HOME/.local/share/brindlewick/, unless
/// overridden (the --data-dir option).
class DataDirectory {
 public:
  /// Name of the folder created under the XDG data home.
  static constexpr const char* kFolderName = "brindlewick";
  /// Name of the preference database inside the data directory.
  static constexpr const char* kPrefsFileName = "prefs.sqlite";

  /// The data directory, created (with its parents) if missing; a failure to create it is logged and the path is
  /// still returned, so the store reports its own error and the game carries on in memory.
  static std::filesystem::path Path();
  /// The preference database in the data directory (the directory is created).
  static std::filesystem::path PrefsFile();
  /// Uses dir itself as the data directory from now on (made absolute now, so a later chdir cannot move it);
  /// an empty path returns to the default.
  static void Override(const std::filesystem::path& dir);
  /// The override in force (empty: none), so a tool that borrows another folder can put it back.
  static std::filesystem::path Overridden();
  /// The directory chosen from the environment alone, ignoring any override; not created.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
