#include "engine/prefs/PrefCheckpointer.h"

#include <sqlite3.h>

namespace engine {

PrefCheckpointer::PrefCheckpointer(std::filesystem::path file) : file(std::move(file)) {
  worker = std::thread([this] { Run(); });
}

PrefCheckpointer::~PrefCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void PrefCheckpointer::Request() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    requested = true;
  }
  wake.notify_one();
}

std::string PrefCheckpointer::TakeFailure() {
  std::lock_guard<std::mutex> lock(mutex);
  std::string taken;
  taken.swap(failure);
  return taken;
}

void PrefCheckpointer::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex);
  idle.wait(lock, [this] { return (!requested && !running) || stopping; });
}

namespace {

// A fresh connection does not know the file is in WAL mode until it has read it, and a checkpoint before that is
// a silent no-op; reading the schema attaches it to the WAL.
int OpenAttached(const std::filesystem::path& file, sqlite3** db) {
  int rc = sqlite3_open_v2(file.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(*db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  return rc;
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// One pass, opening the connection first if needed. "" when it ran, or only met another connection mid-write
// (a passing state: the next request tries again).
std::string Checkpoint(const std::filesystem::path& file, sqlite3** db) {
  if (*db == nullptr) {
    const int rc = OpenAttached(file, db);
    if (rc != SQLITE_OK) {
      std::string error = *db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc);
      sqlite3_close_v2(*db);
      *db = nullptr;
      return IsBusy(rc) ? std::string() : "checkpoint connection to " + file.string() + ": " + error;
    }
  }
  int walFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(*db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, nullptr);
  if (IsBusy(rc)) return "";
  if (rc != SQLITE_OK) return std::string("checkpoint: ") + sqlite3_errmsg(*db);
  if (walFrames < 0) return "checkpoint: " + file.string() + " is not in WAL mode";
  return "";
}

}  // namespace

void PrefCheckpointer::Run() {
  sqlite3* db = nullptr;  // opened on the first request: short sessions never need it
  std::string lastError;
  std::unique_lock<std::mutex> lock(mutex);
  while (true) {
    wake.wait(lock, [this] { return requested || stopping; });
    if (stopping) break;
    requested = false;
    running = true;
    lock.unlock();
    // PASSIVE never waits for the game's connection: it copies what it can, and the first commit after a
    // complete pass starts the WAL over.
    std::string error = Checkpoint(file, &db);
    lock.lock();
    running = false;
    // A lasting fault would otherwise be reported on every commit past the threshold.
    if (!error.empty() && error != lastError) failure = error;
    lastError = std::move(error);
    idle.notify_all();
  }
  idle.notify_all();
  lock.unlock();
  sqlite3_close_v2(db);
}

}  // namespace engine
