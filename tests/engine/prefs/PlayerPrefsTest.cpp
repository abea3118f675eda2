/*
 * Runs the static PlayerPrefs facade through its states: nothing opened, a file open, closed
 * again, and a file that cannot be opened. Without a file, values live in a memory store that is
 * never merged into a file opened later. The facade's state is shared by the whole process, so the
 * fixture closes it before and after each test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using support::LogCapture;
using support::TempDir;
using support::WriteBytes;

class PlayerPrefsTest : public testing::Test {
 protected:
  PlayerPrefsTest() { PlayerPrefs::Close(); }
  // Runs before the members are destroyed, so the store is closed while its folder and the log
  // listener still exist.
  ~PlayerPrefsTest() override { PlayerPrefs::Close(); }

  LogCapture log;
  TempDir dir;
  std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesStayInMemory) {
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_EQ(PlayerPrefs::Store(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL_LAST_FINISHED", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("PROGRESS_BONUS_LEVEL", 0.5f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("APP_LAST_OPEN_VERSION", "0.0"), "0.0");
  EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
  PlayerPrefs::DeleteKey("COIN");
  PlayerPrefs::DeleteAll();

  PlayerPrefs::SetInt("COIN", 30);
  PlayerPrefs::SetFloat("PROGRESS_BONUS_LEVEL", 0.25f);
  PlayerPrefs::SetString("USER_RATED", "1");
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 30);
  EXPECT_EQ(PlayerPrefs::GetFloat("PROGRESS_BONUS_LEVEL"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("USER_RATED"), "1");
  PlayerPrefs::DeleteKey("COIN");
  EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
  ASSERT_NE(PlayerPrefs::Store(), nullptr);
  EXPECT_TRUE(PlayerPrefs::Store()->path().empty());

  // A store exists by now, but IsOpen stays false because it has no file behind it.
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_EQ(log.Of(LogLevel::Warning).size(), 1u) << "one warning, not one per call";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PlayerPrefsTest, OpenWritesThroughToTheFileAndCloseReturnsToDefaults) {
  PlayerPrefs::SetInt("COIN", 999);  // a start-up slip: must not land on the saved progress
  PlayerPrefs::Open(file);
  ASSERT_TRUE(PlayerPrefs::IsOpen());
  ASSERT_NE(PlayerPrefs::Store(), nullptr);
  EXPECT_EQ(PlayerPrefs::Store()->path(), file);
  EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
  // Only COIN was set before Open, hence a count of 1; back() picks the newest warning.
  EXPECT_NE(log.Of(LogLevel::Warning).back().find("dropped 1 value"), std::string::npos);

  PlayerPrefs::SetInt("COIN", 40);
  PlayerPrefs::SetString("LEVEL_STACKED", "1,3,0");
  {
    // A second reader of the same file sees each write at once: there is no save step.
    std::unique_ptr<PrefStore> reader = PrefStore::Open(file);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("COIN"), 40);
    EXPECT_EQ(reader->GetString("LEVEL_STACKED"), "1,3,0");
  }

  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  // The default shows that the saved 40 is out of reach once closed; reopening below brings it
  // back from the file.
  EXPECT_EQ(PlayerPrefs::GetInt("COIN", -5), -5);

  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 40);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL_STACKED"));
}

TEST_F(PlayerPrefsTest, AFileThatCannotBeOpenedLeavesTheGameRunningInMemory) {
  // A regular file used as a parent folder makes the open fail even for root, which permission
  // bits would not.
  WriteBytes(dir / "blocker", "a file where a folder should be");
  PlayerPrefs::Open(dir / "blocker" / "prefs.sqlite");
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(log.Of(LogLevel::Error).empty());
  PlayerPrefs::SetInt("COIN", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 3);
}

}  // namespace
}  // namespace engine
