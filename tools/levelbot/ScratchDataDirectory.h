#pragma once
// The level checker plays the real game, whose services write analytics and notification files into the data
// directory: while it runs, that directory is a fresh temporary folder, never the player's.

#include <filesystem>

/// Points the data directory at a new temporary folder for its lifetime, then puts the previous one back and
/// removes the folder. Nested scopes (a search inside a check, forked children) share the outermost folder.
class ScratchDataDirectory {
 public:
  /// Makes the folder (under the system's temporary directory) and switches to it, unless a scope is active.
  ScratchDataDirectory();
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;
  /// The outermost scope restores the previous data directory and removes the folder with its files.
  ~ScratchDataDirectory();

  /// The folder in use by the active scopes; empty when none is active.
  static std::filesystem::path Current();

 private:
  bool outermost = false;
  std::filesystem::path previous;
};
