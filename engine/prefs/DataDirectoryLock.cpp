#include "engine/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The process id written in the file, or 0 when there is none that makes sense.
int ReadOwner(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && pid <= 0x7fffffff && (*end == '\n' || *end == '\0') ? static_cast<int>(pid) : 0;
}

}  // namespace

DataDirectoryLock::Acquired DataDirectoryLock::Acquire(const fs::path& dir) {
  Acquired result;
  std::error_code ec;
  fs::create_directories(dir, ec);
  const fs::path file = dir / kFileName;
  // The hold is an flock on the open file, not the file's existence: it goes with the process however it ends,
  // and nobody ever has to decide whether a leftover file is stale.
  bool writable = true;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    writable = false;
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    result.message = "cannot make the lock file " + file.string() + " (" + std::strerror(errno) + ")";
    return result;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      result.status = Status::Busy;
      result.owner = ReadOwner(fd);
      result.message = "another copy of the game" +
                       (result.owner > 0 ? " (process " + std::to_string(result.owner) + ")" : std::string()) +
                       " is using the data directory " + dir.string() +
                       "; close it first, or give this one its own folder with --data-dir";
    } else {
      result.message = "cannot lock " + file.string() + " (" + std::strerror(error) + ")";
    }
    ::close(fd);
    return result;
  }
  result.staleOwner = ReadOwner(fd);
  if (result.staleOwner == static_cast<int>(::getpid())) result.staleOwner = 0;
  if (result.staleOwner > 0) {
    result.message = "took over the data directory " + dir.string() + " from process " +
                     std::to_string(result.staleOwner) + ", which ended without giving it up";
  }
  if (writable) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
      // The hold itself is in place; only the note of who holds it is missing.
    }
  }
  result.status = Status::Owned;
  result.lock.reset(new DataDirectoryLock(fd, file));
  return result;
}

DataDirectoryLock::~DataDirectoryLock() {
  // Emptied, not removed: removing it would let a process that just opened the old file lock a name nobody
  // else sees, and two copies would each think they own the folder.
  if (::ftruncate(fd, 0) != 0) {
    // A read-only lock file keeps the id; the next owner then reports a take-over, which is harmless.
  }
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

}  // namespace engine
