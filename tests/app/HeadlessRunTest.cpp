// A headless run stopped by SIGTERM or SIGINT ends after the frame in progress: the report is written, the
// progress saved so far is in the store, and the exit code names the signal (143, 130). The run is a child
// process that tells the test through a pipe when its first level plays; nothing here waits on a clock.

#include "app/HeadlessRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TempDir.h"

namespace {

using support::ReadBytes;
using support::TempDir;

TEST(HeadlessRunTest, AStopSignalEndsTheRunCleanlyWithItsExitCode) {
  const struct {
    int signal;
    int exitCode;
    const char* name;
  } cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path report = dir / "report.json";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      engine::Log::SetConsoleEcho(false);
      engine::DataDirectory::Override(dir / "data");
      StopSignals::Install();
      // Ready once the first level plays: the signal then lands in the middle of the game.
      const int fd = ready[1];
      engine::Log::AddListener([fd](const engine::LogLine& line) {
        static bool told = false;
        if (told || line.text.find("Play level") == std::string::npos) return;
        told = true;
        const char byte = 1;
        if (::write(fd, &byte, 1) != 1) ::_exit(90);
      });
      HeadlessRun::Options options;
      options.frames = RunOptions::kMaxFrames;  // a day of play: only the signal ends it in time
      options.reportPath = report.string();
      ::_exit(HeadlessRun::Run(options));
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(::kill(pid, c.signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);

    const nlohmann::json r = nlohmann::json::parse(ReadBytes(report), nullptr, false);
    ASSERT_TRUE(r.is_object()) << "the report was written";
    EXPECT_GE(r["frames"].get<long long>(), 1);
    EXPECT_LT(r["frames"].get<long long>(), RunOptions::kMaxFrames);
    bool stopped = false;
    for (const nlohmann::json& line : r["log"]) {
      stopped = stopped || line["text"].get<std::string>().rfind(std::string("Stopping on ") + c.name, 0) == 0;
    }
    EXPECT_TRUE(stopped);
    // What the run saved is in the store on disk, as the report saw it.
    std::unique_ptr<engine::PrefStore> store = engine::PrefStore::Open(dir / "data" / "prefs.sqlite");
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(r["prefs"].contains("APP_LAST_OPEN_VERSION"));
    EXPECT_EQ(store->GetString("APP_LAST_OPEN_VERSION"), r["prefs"]["APP_LAST_OPEN_VERSION"]);
  }
}

}  // namespace
