// One game per data directory: a second process is refused with the owner's process id, a lock left by a process
// that died is taken over, and a clean exit hands the folder over without a word.

#include "engine/prefs/DataDirectoryLock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

using support::ReadBytes;
using support::TempDir;
using support::WriteBytes;
using Status = DataDirectoryLock::Status;

// Runs body in a child process and returns its exit code (-1 when it did not exit normally).
template <typename Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(DataDirectoryLockTest, ASecondProcessIsToldWhoHoldsTheFolder) {
  TempDir dir;
  DataDirectoryLock::Acquired first = DataDirectoryLock::Acquire(dir.path());
  ASSERT_EQ(first.status, Status::Owned) << first.message;
  EXPECT_TRUE(first.message.empty()) << first.message;
  EXPECT_EQ(ReadBytes(dir / DataDirectoryLock::kFileName), std::to_string(::getpid()) + "\n");

  const int parent = static_cast<int>(::getpid());
  const int code = InChild([&] {
    const DataDirectoryLock::Acquired second = DataDirectoryLock::Acquire(dir.path());
    if (second.status != Status::Busy) return 10;
    if (second.owner != parent) return 11;
    if (second.message.find("another copy of the game (process " + std::to_string(parent) + ")") == std::string::npos)
      return 12;
    if (second.message.find(dir.path().string()) == std::string::npos) return 13;
    return 0;
  });
  EXPECT_EQ(code, 0);
  // The refused process changed nothing.
  EXPECT_EQ(ReadBytes(dir / DataDirectoryLock::kFileName), std::to_string(::getpid()) + "\n");
}

TEST(DataDirectoryLockTest, ALockLeftByAProcessThatDiedIsTakenOver) {
  TempDir dir;
  const pid_t pid = ::fork();
  if (pid == 0) {
    DataDirectoryLock::Acquired held = DataDirectoryLock::Acquire(dir.path());
    ::_exit(held.status == Status::Owned ? 0 : 1);  // dies holding it: no destructor runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const int child = static_cast<int>(pid);
  EXPECT_EQ(ReadBytes(dir / DataDirectoryLock::kFileName), std::to_string(child) + "\n");
  const DataDirectoryLock::Acquired taken = DataDirectoryLock::Acquire(dir.path());
  ASSERT_EQ(taken.status, Status::Owned) << taken.message;
  EXPECT_EQ(taken.staleOwner, child);
  EXPECT_NE(taken.message.find("from process " + std::to_string(child)), std::string::npos) << taken.message;
  EXPECT_EQ(ReadBytes(dir / DataDirectoryLock::kFileName), std::to_string(::getpid()) + "\n");
}

TEST(DataDirectoryLockTest, ACleanExitHandsTheFolderOverQuietly) {
  TempDir dir;
  EXPECT_EQ(InChild([&] { return DataDirectoryLock::Acquire(dir.path()).status == Status::Owned ? 0 : 1; }), 0);
  const DataDirectoryLock::Acquired next = DataDirectoryLock::Acquire(dir.path());
  ASSERT_EQ(next.status, Status::Owned);
  EXPECT_EQ(next.staleOwner, 0);
  EXPECT_TRUE(next.message.empty()) << next.message;
}

TEST(DataDirectoryLockTest, AFolderThatCannotHoldALockSaysWhy) {
  TempDir dir;
  WriteBytes(dir / "plain", "x");
  const DataDirectoryLock::Acquired none = DataDirectoryLock::Acquire(dir / "plain");
  EXPECT_EQ(none.status, Status::Unavailable);
  EXPECT_EQ(none.lock, nullptr);
  EXPECT_NE(none.message.find("plain"), std::string::npos) << none.message;
}

}  // namespace
}  // namespace engine
