/*
 * Fills a uniquely named temporary file beside the target, then swaps it in by rename. Write
 * drives the order: WriteAll feeds the bytes in chunks, fsync and close follow, and SyncFolder
 * runs only after a rename that worked. Failures along the way come back as an errno value that
 * Describe turns into the caller's message. RemoveLeftovers finds abandoned files by the name
 * pattern Write gives them, so the two must change together. The write hook is the one piece of
 * shared state.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

AtomicFile::WriteHook& Hook() {
  static AtomicFile::WriteHook hook;
  return hook;
}

std::string Describe(const std::string& what, const fs::path& path, int code) {
  return "cannot " + what + " " + path.string() + ": " + std::strerror(code);
}

bool WriteAll(int fd, std::string_view bytes, int* code) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (Hook() && !Hook()(done)) {
      *code = ENOSPC;
      return false;
    }
    // For 150000 bytes the chunks are 65536, 65536 and 18928, and the hook sees 0, 65536 and
    // 131072. A short write only moves done by what was taken.
    const size_t chunk = std::min(AtomicFile::kChunkBytes, bytes.size() - done);
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      *code = errno;
      return false;
    }
    // Without this a write that makes no progress would loop forever.
    if (n == 0) {
      *code = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// A rename is only durable once the folder holding the name is on the disk as well.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string* error) {
  std::string ignored;
  std::string& problem = error ? *error : ignored;
  const fs::path folder = file.parent_path();
  std::error_code ec;
  // The error code is not checked here: if the folder is missing, mkstemp fails below and reports
  // it.
  if (!folder.empty()) fs::create_directories(folder, ec);

  // A unique name beside the target: the rename must not cross file systems, and two writers must not share it.
  std::string pattern = file.string() + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    problem = Describe("create a temporary file for", file, errno);
    return false;
  }
  const fs::path temp(name.data());
  // mkstemp makes the file private; the files written here are the player's own, readable like any other.
  ::fchmod(fd, 0644);

  int code = 0;
  bool ok = WriteAll(fd, bytes, &code);
  // The data must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete contents.
  if (ok && ::fsync(fd) != 0) {
    code = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    code = errno;
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    problem = Describe("replace", file, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (!ok) {
    problem = Describe("write", file, code);
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

int AtomicFile::RemoveLeftovers(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The 6 matches the X's in Write's pattern: for prefs.sqlite the prefix has 17 characters, so
    // only 23-character names qualify.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 && it->is_regular_file(ec) &&
        fs::remove(it->path(), ec)) {
      ++removed;
    }
  }
  return removed;
}

void AtomicFile::SetWriteHookForTesting(WriteHook hook) { Hook() = std::move(hook); }

}  // namespace engine
