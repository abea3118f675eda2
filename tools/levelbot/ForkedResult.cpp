#include "tools/levelbot/ForkedResult.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

bool ForkedResult::WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ForkedResult::Start(const std::function<std::string()>& produce, const std::function<void()>& afterSend,
                         ForkedResult& child) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  // Nothing buffered may be written twice, once by each copy.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    WriteAll(fds[1], produce());
    ::close(fds[1]);
    if (afterSend) afterSend();
    // No static teardown in the copy of the parent's process.
    ::_exit(0);
  }
  ::close(fds[1]);
  child.pid = pid;
  child.fd = fds[0];
  return true;
}
