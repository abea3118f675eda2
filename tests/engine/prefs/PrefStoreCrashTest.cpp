#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::TempDir;

// Round i writes one key of each kind; the values are derived from i so the parent can check them.
void WriteRound(PrefStore& store, int32_t i) {
  store.SetInt("int/" + std::to_string(i), i * 7 - 3);
  store.SetFloat("float/" + std::to_string(i), static_cast<float>(i) + 0.25f);
  store.SetString("text/" + std::to_string(i), "round " + std::to_string(i));
}

void ExpectRound(const PrefStore& store, int32_t i) {
  EXPECT_EQ(store.GetInt("int/" + std::to_string(i), INT32_MIN), i * 7 - 3) << "round " << i;
  EXPECT_EQ(store.GetFloat("float/" + std::to_string(i), -1.0f), static_cast<float>(i) + 0.25f) << "round " << i;
  EXPECT_EQ(store.GetString("text/" + std::to_string(i)), "round " + std::to_string(i)) << "round " << i;
}

// The child never returns into the test framework: it ends by SIGKILL, or by _exit on a setup failure.
[[noreturn]] void RunWriter(const fs::path& file, int ackFd, int32_t rounds, bool killSelfAtEnd) {
  Log::SetConsoleEcho(false);
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  if (!store) _exit(3);
  for (int32_t i = 0; i < rounds; ++i) {
    WriteRound(*store, i);
    // Acknowledged only once all three writes have returned: those are the "completed" writes.
    if (ackFd >= 0 && write(ackFd, &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) _exit(4);
  }
  if (killSelfAtEnd) raise(SIGKILL);
  _exit(0);
}

void ExpectKilled(pid_t child) {
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(PrefStoreCrashTest, WritesSurviveTheProcessKillingItself) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite";
  constexpr int32_t kRounds = 400;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunWriter(file, -1, kRounds, true);
  ExpectKilled(child);

  ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal"))) << "a killed process cannot have checkpointed";
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->All().size(), static_cast<size_t>(kRounds) * 3);
  for (int32_t i = 0; i < kRounds; ++i) ExpectRound(*store, i);
}

// The parent kills the writer at whatever point it has reached; every write the child saw return must be there.
TEST(PrefStoreCrashTest, EveryCompletedWriteSurvivesAKillFromOutside) {
  TempDir dir;
  const fs::path file = dir / "prefs.sqlite";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    RunWriter(file, pipeFds[1], 1'000'000, false);
  }
  close(pipeFds[1]);

  int32_t lastAck = -1;
  int32_t ack = 0;
  while (lastAck < 300 && read(pipeFds[0], &ack, sizeof(ack)) == static_cast<ssize_t>(sizeof(ack))) lastAck = ack;
  EXPECT_EQ(lastAck, 300) << "the writer stopped early";
  kill(child, SIGKILL);
  // Acknowledgements already in the pipe were sent before the kill landed: they count too.
  while (read(pipeFds[0], &ack, sizeof(ack)) == static_cast<ssize_t>(sizeof(ack))) lastAck = ack;
  close(pipeFds[0]);
  ExpectKilled(child);

  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  for (int32_t i = 0; i <= lastAck; ++i) ExpectRound(*store, i);
}

}  // namespace
}  // namespace engine
