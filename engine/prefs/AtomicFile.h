#pragma once
// Writing a whole file so that a reader only ever sees the old bytes or the new ones: a full disk, a failed write
// or a kill half-way leaves the previous file as it was, never a truncated one.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces files atomically: the bytes go to a temporary file in the same folder, are flushed to the disk
/// (fsync) and renamed over the target, and the folder is synced so the rename itself survives a power cut.
class AtomicFile {
 public:
  /// Size of one write call (bytes); a hook sees the progress at this grain.
  static constexpr size_t kChunkBytes = 64 * 1024;

  /// Called before each chunk with the bytes written so far; returning false fails that write as a full disk
  /// would (ENOSPC). Tests use it to interrupt a write; nothing else sets it.
  using WriteHook = std::function<bool(size_t writtenSoFar)>;

  /// Replaces file with bytes (parent folders are created). True on success; false with *error set (when given)
  /// and the old file, if any, untouched and no temporary file left behind.
  static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);
  /// Removes the temporary files a killed writer of file left beside it ("<file>.tmp-*"); returns how many. Only
  /// for a file no other process writes at the same time (the data directory has one owner).
  static int RemoveLeftovers(const std::filesystem::path& file);
  /// Installs a write hook (an empty one removes it). Process-wide; main thread only.
  static void SetWriteHookForTesting(WriteHook hook);
};

}  // namespace engine
