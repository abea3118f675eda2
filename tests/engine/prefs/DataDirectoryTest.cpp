/*
 * Checks which folder holds the game's data: an override when one is set, otherwise one under
 * XDG_DATA_HOME, otherwise one under HOME. Path creates the folder it returns, while DefaultPath
 * only computes the location and ignores the override. The override and the environment belong to
 * the whole process, so the fixture clears the first around each test and ScopedEnv restores the
 * second.
 */
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::TempDir;

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name(name) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv or
    // unsetenv runs.
    if (const char* old = std::getenv(name)) previous = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  const char* name;
  // Empty means the variable did not exist, so the destructor unsets it instead of leaving it set
  // to "".
  std::optional<std::string> previous;
};

class DataDirectoryTest : public testing::Test {
 protected:
  DataDirectoryTest() { DataDirectory::Override({}); }
  ~DataDirectoryTest() override { DataDirectory::Override({}); }

  TempDir dir;
  // Must stay below dir: its value is built from dir, and HOME is restored before the temporary
  // folder goes.
  ScopedEnv home{"HOME", (dir / "home").string()};
};

TEST_F(DataDirectoryTest, FollowsXdgDataHomeElseHome) {
  const fs::path fromHome = dir / "home" / ".local" / "share" / "brindlewick";
  struct Case {
    const char* label;
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", (dir / "xdg").string(), dir / "xdg" / "brindlewick"},
      {"unset", std::nullopt, fromHome},
      {"empty means unset", "", fromHome},
      {"relative is ignored", "relative/data", fromHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(DataDirectory::DefaultPath(), c.expected);
    EXPECT_FALSE(fs::exists(c.expected)) << "DefaultPath must not create it";
    EXPECT_EQ(DataDirectory::Path(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(DataDirectory::PrefsFile(), c.expected / "prefs.sqlite");
    // Three cases share fromHome, so a folder left by "unset" would fail the not-yet-created check
    // of "empty means unset".
    fs::remove_all(c.expected);
  }
}

TEST_F(DataDirectoryTest, OverrideIsUsedAsIsAndCanBeCleared) {
  ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
  DataDirectory::Override(dir / "profile" / "one");
  EXPECT_EQ(DataDirectory::Path(), dir / "profile" / "one");
  EXPECT_TRUE(fs::is_directory(dir / "profile" / "one"));
  EXPECT_EQ(DataDirectory::PrefsFile(), dir / "profile" / "one" / "prefs.sqlite");
  EXPECT_EQ(DataDirectory::DefaultPath(), dir / "xdg" / "brindlewick");

  DataDirectory::Override({});
  EXPECT_EQ(DataDirectory::Path(), dir / "xdg" / "brindlewick");
}

TEST_F(DataDirectoryTest, RelativeOverrideIsFixedAgainstTheCurrentFolder) {
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  DataDirectory::Override("rel-data");
  fs::current_path(before);  // a later chdir must not move the profile
  EXPECT_EQ(DataDirectory::Path(), dir / "rel-data");
}

}  // namespace
}  // namespace engine
