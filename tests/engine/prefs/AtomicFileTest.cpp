// Atomic file replacement: a write that fails part-way (full disk) or a process killed mid-write leaves the old
// file byte for byte, with no temporary file behind; a good write replaces it whole.

#include "engine/prefs/AtomicFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::ReadBytes;
using support::TempDir;
using support::WriteBytes;

class AtomicFileTest : public testing::Test {
 protected:
  ~AtomicFileTest() override { AtomicFile::SetWriteHookForTesting({}); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempDir dir;
  fs::path file = dir / "notifications.json";
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingElse) {
  WriteBytes(file, std::string(200000, 'o'));
  const std::string bytes = "{\"pending\": []}\n";
  std::string error;
  ASSERT_TRUE(AtomicFile::Write(file, bytes, &error)) << error;
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(Names(), std::vector<std::string>{"notifications.json"});
}

TEST_F(AtomicFileTest, CreatesTheFileAndItsFolder) {
  const fs::path nested = dir / "a/b/report.json";
  ASSERT_TRUE(AtomicFile::Write(nested, "x"));
  EXPECT_EQ(ReadBytes(nested), "x");
}

// A disk that fills at some point of the write: before the first byte, inside the first chunk's successor, at
// the last chunk.
TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileWhole) {
  const std::string old = "old schedule";
  const std::string bytes(3 * AtomicFile::kChunkBytes + 17, 'n');
  for (const size_t failAt : {size_t{0}, AtomicFile::kChunkBytes, 3 * AtomicFile::kChunkBytes}) {
    WriteBytes(file, old);
    AtomicFile::SetWriteHookForTesting([failAt](size_t written) { return written < failAt; });
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file, bytes, &error)) << failAt;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), old) << failAt;
    EXPECT_EQ(Names(), std::vector<std::string>{"notifications.json"}) << failAt;
  }
}

TEST_F(AtomicFileTest, AFolderThatCannotHoldTheFileFailsWithAMessage) {
  WriteBytes(dir / "plain", "not a folder");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir / "plain" / "report.json", "x", &error));
  EXPECT_NE(error.find("report.json"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(dir / "plain"), "not a folder");
}

TEST_F(AtomicFileTest, AKillHalfWayLeavesTheOldFile) {
  const std::string old = "old report";
  WriteBytes(file, old);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    AtomicFile::SetWriteHookForTesting([](size_t written) {
      if (written >= AtomicFile::kChunkBytes) ::raise(SIGKILL);
      return true;
    });
    AtomicFile::Write(file, std::string(2 * AtomicFile::kChunkBytes, 'n'));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(ReadBytes(file), old);
  // What the killed writer left behind is swept by the next owner, and nothing else is.
  WriteBytes(dir / "notifications.json.corrupt-20261226T000000Z", "kept");
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_EQ(AtomicFile::RemoveLeftovers(file), 1);
  std::vector<std::string> names = Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"notifications.json", "notifications.json.corrupt-20261226T000000Z"}));
}

}  // namespace
}  // namespace engine
