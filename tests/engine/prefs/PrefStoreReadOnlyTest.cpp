// An intact store the game cannot write (a read-only folder, a full disk: SQLite cannot make the files it keeps
// beside the database) is still the player's progress: it is read into memory, the run goes on with it, a warning
// says nothing will be saved, and the file keeps its bytes. Tests run as root, which a read-only folder does not
// stop, so the companions are made impossible to create by putting folders in their place.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::LogCapture;
using support::ReadBytes;
using support::TempDir;

class PrefStoreReadOnlyTest : public testing::Test {
 protected:
  // A closed store with some progress: everything is in the main file, no companion is left.
  void WriteProgress() {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("COIN", 50796);
    store->SetInt("LEVEL_LAST_FINISHED", 285);
    store->SetString("LEVEL_STACKED", "1,3");
  }

  void ExpectProgressReadAndNothingWritten(const std::string& before, const LogCapture& caught) {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->ReadOnly());
    EXPECT_EQ(store->path(), file);
    EXPECT_EQ(store->GetInt("COIN"), 50796);
    EXPECT_EQ(store->GetInt("LEVEL_LAST_FINISHED"), 285);
    EXPECT_EQ(store->GetString("LEVEL_STACKED"), "1,3");
    // The run goes on: what it writes reads back, but stays in memory.
    store->SetInt("COIN", 50800);
    EXPECT_EQ(store->GetInt("COIN"), 50800);
    store.reset();
    EXPECT_EQ(ReadBytes(file), before);

    const std::vector<std::string> warnings = caught.Of(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot write to " + file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("nothing from this run can be saved"), std::string::npos) << warnings[0];
    EXPECT_TRUE(caught.Of(LogLevel::Error).empty());
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
  }

  TempDir dir;
  fs::path file = dir / "prefs.sqlite";
};

TEST_F(PrefStoreReadOnlyTest, CompanionsThatCannotBeCreatedOpenTheStoreReadOnly) {
  const std::vector<std::vector<std::string>> blocked = {{"-shm"}, {"-wal"}, {"-wal", "-shm"}};
  for (const std::vector<std::string>& suffixes : blocked) {
    SCOPED_TRACE(suffixes.back());
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove_all(file.string() + suffix);
    WriteProgress();
    const std::string before = ReadBytes(file);
    for (const std::string& suffix : suffixes) fs::create_directory(file.string() + suffix);
    LogCapture caught;
    ExpectProgressReadAndNothingWritten(before, caught);
    for (const std::string& suffix : suffixes) fs::remove_all(file.string() + suffix);
  }
}

TEST_F(PrefStoreReadOnlyTest, TheFacadeKeepsTheProgressOfAStoreItCannotWrite) {
  WriteProgress();
  fs::create_directory(file.string() + "-shm");
  PlayerPrefs::Open(file);
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_LAST_FINISHED", -1), 285);
  PlayerPrefs::SetInt("LEVEL_LAST_FINISHED", 286);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_LAST_FINISHED", -1), 286);
  PlayerPrefs::Close();
  fs::remove_all(file.string() + "-shm");
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->ReadOnly());
  EXPECT_EQ(store->GetInt("LEVEL_LAST_FINISHED"), 285);
}

// The real thing, where permissions apply (not as root).
TEST_F(PrefStoreReadOnlyTest, AReadOnlyFolderOpensTheStoreReadOnly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  WriteProgress();
  const std::string before = ReadBytes(file);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  LogCapture caught;
  ExpectProgressReadAndNothingWritten(before, caught);
  ::chmod(dir.path().c_str(), 0755);
}

}  // namespace
}  // namespace engine
