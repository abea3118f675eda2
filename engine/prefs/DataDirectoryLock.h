#pragma once
// One game per data directory: two copies writing one profile would each keep their own idea of the progress,
// and the last to write wins, so the player's progress could go backwards.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// An exclusive hold on a data directory for this process, kept in a lock file that names the owner's process.
/// The operating system drops the hold when the owner exits in any way, so a lock left by a crash is taken over.
class DataDirectoryLock {
 public:
  /// Name of the lock file inside the data directory.
  static constexpr const char* kFileName = "brindlewick.lock";

  /// How an attempt to take the lock ended.
  enum class Status {
    Owned,        ///< This process holds the directory (lock is set).
    Busy,         ///< Another running process holds it (owner names it when it could be read).
    Unavailable,  ///< The lock file can be neither made nor opened (a read-only folder): nobody can write there.
  };

  /// The outcome of Acquire.
  struct Acquired {
    Status status = Status::Unavailable;      ///< How it ended.
    std::unique_ptr<DataDirectoryLock> lock;  ///< Set only when Owned; the hold lasts as long as it does.
    int owner = 0;                            ///< Busy: the process id in the lock file (0 when unknown).
    int staleOwner = 0;                       ///< Owned: the process id a previous owner left behind (0: none).
    std::string message;                      ///< A sentence for the player or the log; empty when Owned cleanly.
  };

  /// Tries once to take dir (created if missing); never waits.
  static Acquired Acquire(const std::filesystem::path& dir);

  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  /// Gives the directory up: the lock file is emptied (so the next owner sees a clean hand-over) and released.
  ~DataDirectoryLock();

  /// The lock file.
  const std::filesystem::path& path() const { return file; }

 private:
  DataDirectoryLock(int fd, std::filesystem::path file) : fd(fd), file(std::move(file)) {}

  int fd;
  std::filesystem::path file;
};

}  // namespace engine
