#pragma once
// Moving a damaged preference database (or any other damaged file of the player's) out of the way without losing its
// bytes, so a fresh store can start and the old file can still be inspected (or rescued) later.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Renames a damaged database and its SQLite companions (-wal, -shm, -journal) aside; a plain file has none.
class PrefFileQuarantine {
 public:
  /// Moves file to "<file>.corrupt-<UTC yyyymmddThhmmssZ>" (plus "-N" if taken) and each companion to the same
  /// name with its suffix, so the moved pair still opens together. Returns the new path of file, or nullopt with
  /// *error set when file could not be moved (companions that fail count as failure: a stray -wal would be
  /// replayed into the fresh store).
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error);
};

}  // namespace engine
