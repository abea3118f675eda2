#pragma once
// A result worked out in a forked copy of this process and sent back as text through a pipe. The game keeps
// its engine, assets and preferences in process-wide state, so the level check's parallel searches and
// attempts each get a process of their own.

#include <functional>
#include <string>

#include <sys/types.h>

struct ForkedResult {
  pid_t pid = -1;
  int fd = -1;  // the pipe's read end: the child's text, to its end

  /// Forks: the child writes what `produce` returns, runs `afterSend` (when set) and exits without static
  /// teardown. False when no child could be started (nothing is left open then).
  static bool Start(const std::function<std::string()>& produce, const std::function<void()>& afterSend,
                    ForkedResult& child);
  /// Writes all of `text` to `fd`, retrying interrupted writes; false when the pipe took only part of it.
  static bool WriteAll(int fd, const std::string& text);
};
