#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/PrefDatabase.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using support::LogCapture;
using support::ReadBytes;
using support::TempDir;
using support::WriteBytes;

std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class PrefStoreDamageTest : public testing::Test {
 protected:
  // Files in the folder whose name starts with prefs.sqlite.corrupt- and has no companion suffix.
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-shm") == std::string::npos) {
        found.push_back(entry.path());
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // A real store with enough keys to span several pages, closed so everything is in the main file.
  void WriteRealStore() {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
  }

  // Opens the damaged file: expects one aside file holding exactly the damaged bytes, a warning naming both
  // paths, and a fresh, working, empty store in the original place.
  void ExpectMovedAsideAndFresh(const std::string& damagedBytes) {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("COIN", 12);
    EXPECT_EQ(store->GetInt("COIN"), 12);

    const std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damagedBytes);
    const std::vector<std::string> warnings = log.Of(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.Of(LogLevel::Error).empty());

    store.reset();
    store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("COIN"), 12);
    EXPECT_EQ(AsideFiles().size(), 1u) << "the fresh store must be accepted on the next start";
  }

  LogCapture log;
  TempDir dir;
  fs::path file = dir / "prefs.sqlite";
};

TEST_F(PrefStoreDamageTest, GarbageBytesAreMovedAside) {
  const std::string bytes = Garbage(8192, 1);
  WriteBytes(file, bytes);
  ExpectMovedAsideAndFresh(bytes);
}

// Kept bytes of a real multi-page store: a cut header, just the first page, half the file (0 = half).
class PrefStoreTruncationTest : public PrefStoreDamageTest, public testing::WithParamInterface<size_t> {};

TEST_P(PrefStoreTruncationTest, TruncatedDatabaseIsMovedAside) {
  WriteRealStore();
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 8192u);
  bytes.resize(GetParam() == 0 ? bytes.size() / 2 : GetParam());
  WriteBytes(file, bytes);
  ExpectMovedAsideAndFresh(bytes);
}

INSTANTIATE_TEST_SUITE_P(Cuts, PrefStoreTruncationTest, testing::Values(size_t{50}, size_t{4096}, size_t{0}));

TEST_F(PrefStoreDamageTest, ForeignSqliteDatabaseIsMovedAsideUntouched) {
  Sql(file, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES(1, 'someone');");
  ExpectMovedAsideAndFresh(ReadBytes(file));
}

TEST_F(PrefStoreDamageTest, OurDatabaseWithAnotherTableLayoutIsMovedAside) {
  // No kind column and no unique key: the store's statements cannot work on it.
  Sql(file, "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('COIN', 3); PRAGMA application_id = " +
                std::to_string(PrefDatabase::kApplicationId) + ";");
  ExpectMovedAsideAndFresh(ReadBytes(file));
}

// A WAL left beside a damaged file belongs to it; replayed into the fresh store it would bring back pages of the
// old one.
TEST_F(PrefStoreDamageTest, CompanionFilesMoveWithTheDatabase) {
  const fs::path donor = dir / "donor.sqlite";
  std::unique_ptr<PrefStore> donorStore = PrefStore::Open(donor);
  ASSERT_NE(donorStore, nullptr);
  for (int i = 0; i < 50; ++i) donorStore->SetInt("old" + std::to_string(i), i);
  const std::string walBytes = ReadBytes(fs::path(donor.string() + "-wal"));
  ASSERT_FALSE(walBytes.empty());
  donorStore.reset();
  fs::remove(donor);

  const std::string bytes = Garbage(4096, 2);
  WriteBytes(file, bytes);
  WriteBytes(file.string() + "-wal", walBytes);
  WriteBytes(file.string() + "-shm", Garbage(32768, 3));
  ExpectMovedAsideAndFresh(bytes);
  const fs::path aside = AsideFiles().at(0);
  EXPECT_EQ(ReadBytes(aside.string() + "-wal"), walBytes);
  EXPECT_TRUE(fs::exists(aside.string() + "-shm"));
}

TEST_F(PrefStoreDamageTest, RepeatedDamageNeverOverwritesAnEarlierAsideFile) {
  const std::string first = Garbage(4096, 4);
  const std::string second = Garbage(4096, 5);
  WriteBytes(file, first);
  ASSERT_NE(PrefStore::Open(file), nullptr);
  WriteBytes(file, second);
  ASSERT_NE(PrefStore::Open(file), nullptr);
  const std::vector<fs::path> aside = AsideFiles();
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected{first, second};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

TEST_F(PrefStoreDamageTest, AnEmptyFileIsANewStoreNotDamage) {
  WriteBytes(file, "");
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetInt("COIN", 1);
  EXPECT_EQ(store->GetInt("COIN"), 1);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
}

// Another process holding the profile is no reason to move the player's progress away.
TEST_F(PrefStoreDamageTest, ALockedHealthyFileIsNeverMovedAside) {
  {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetInt("COIN", 77);
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder,
                         "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 78;"
                         "COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);

  EXPECT_EQ(PrefStore::Open(file), nullptr);  // waits out the short busy timeout, then gives up
  EXPECT_TRUE(AsideFiles().empty());
  ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Of(LogLevel::Error)[0].find("locked"), std::string::npos) << log.Of(LogLevel::Error)[0];

  sqlite3_close(holder);
  std::unique_ptr<PrefStore> store = PrefStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("COIN"), 78);
}

TEST_F(PrefStoreDamageTest, AnUncreatableFileGivesNullAndAnError) {
  WriteBytes(dir / "not-a-folder", "x");
  EXPECT_EQ(PrefStore::Open(dir / "not-a-folder" / "prefs.sqlite"), nullptr);
  ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Of(LogLevel::Error)[0].find("not-a-folder"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "not-a-folder"));
}

}  // namespace
}  // namespace engine
