#pragma once
// Copies the WAL back into a preference database on a worker thread. SQLite's own checkpoint runs inside the
// commit that crosses its threshold and waits for the disk (about 13 ms measured on a desktop SSD, more on a
// phone): enough to drop a frame at the end of a level. Here the game's writes only ever append to the WAL.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

/// A worker with its own connection to one database file that checkpoints it on request.
class PrefCheckpointer {
 public:
  /// WAL size (pages of 4 KiB) past which a commit asks for a checkpoint; the WAL stays near 1 MiB.
  static constexpr int kCheckpointPages = 256;

  /// Starts the worker for file; it opens its own connection on the first request.
  explicit PrefCheckpointer(std::filesystem::path file);
  PrefCheckpointer(const PrefCheckpointer&) = delete;
  PrefCheckpointer& operator=(const PrefCheckpointer&) = delete;
  /// Stops the worker, letting a running checkpoint finish first.
  ~PrefCheckpointer();

  /// Asks for a checkpoint soon; never blocks on the disk. Repeated requests before it runs count once.
  void Request();
  /// The last failure the worker met (worker threads do not write to the log), then clears it; "" if none.
  std::string TakeFailure();
  /// Blocks until every checkpoint requested so far has run (tests and benchmarks use it).
  void WaitIdle();

 private:
  void Run();

  std::filesystem::path file;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  bool requested = false;
  bool running = false;
  bool stopping = false;
  std::string failure;
  std::thread worker;
};

}  // namespace engine
