#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using support::LogCapture;
using support::TempDir;

void RunSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The first column of the first row as text; "" when there is none (or no such table).
std::string QueryText(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* value = sqlite3_column_text(stmt, 0);
      if (value) text = reinterpret_cast<const char*>(value);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return text;
}

class PrefStoreTest : public testing::Test {
 protected:
  std::unique_ptr<PrefStore> OpenFresh() {
    std::unique_ptr<PrefStore> store = PrefStore::Open(file);
    EXPECT_NE(store, nullptr);
    return store;
  }

  LogCapture log;
  TempDir dir;
  std::filesystem::path file = dir / "prefs.sqlite";
};

// Every value is checked twice: in the live store, then after closing and reopening the file, so a value that
// only survives in SQLite's cache (or gets coerced on disk) is caught.
TEST_F(PrefStoreTest, IntsRoundTripThroughTheFile) {
  const std::vector<int> values{0, 1, -1, 42, INT_MAX, INT_MIN, 123456789};
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (size_t i = 0; i < values.size(); ++i) store->SetInt("int" + std::to_string(i), values[i]);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i), 7), values[i]);
    store.reset();
    store = OpenFresh();
  }
}

TEST_F(PrefStoreTest, FloatsRoundTripBitExactly) {
  using Limits = std::numeric_limits<float>;
  const std::vector<float> values{0.0f,
                                  -0.0f,
                                  0.1f,
                                  1.0f / 3.0f,
                                  -2.5f,
                                  16777215.0f,
                                  Limits::min(),
                                  Limits::denorm_min(),
                                  Limits::max(),
                                  Limits::lowest(),
                                  Limits::infinity(),
                                  -Limits::infinity()};
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (size_t i = 0; i < values.size(); ++i) store->SetFloat("float" + std::to_string(i), values[i]);
  store->SetFloat("nan", Limits::quiet_NaN());
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < values.size(); ++i) {
      const float read = store->GetFloat("float" + std::to_string(i), 99.0f);
      EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i])) << "value " << values[i];
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    store.reset();
    store = OpenFresh();
  }
}

TEST_F(PrefStoreTest, StringsRoundTripByteExactly) {
  const std::vector<std::string> values{"",
                                        "0.0",
                                        "1,3,0",
                                        "Grüße 🎉 ünïcödé",
                                        std::string("nul\0inside", 10),
                                        "\xff\xfe not utf-8",
                                        std::string(100000, 'x')};
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (size_t i = 0; i < values.size(); ++i) store->SetString("text" + std::to_string(i), values[i]);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < values.size(); ++i) {
      EXPECT_EQ(store->GetString("text" + std::to_string(i), "default"), values[i]) << "value " << i;
    }
    store.reset();
    store = OpenFresh();
  }
}

TEST_F(PrefStoreTest, AbsentKeysGiveTheCallersDefault) {
  std::unique_ptr<PrefStore> store = OpenFresh();
  EXPECT_EQ(store->GetInt("LEVEL_LAST_FINISHED", -1), -1);
  EXPECT_EQ(store->GetFloat("PROGRESS_BONUS_LEVEL", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("APP_LAST_OPEN_VERSION", "0.0"), "0.0");
  EXPECT_FALSE(store->HasKey("COIN"));
}

// A key holds one kind: the last write decides it. Reading it as another kind converts what converts without
// loss (5, 5.0 and "5" are one value) and says nothing.
TEST_F(PrefStoreTest, ReadingAnotherKindConvertsWithoutLossAndWritingAnotherKindReplaces) {
  using Kind = PrefStore::Kind;
  const auto write = [](PrefStore& store, Kind kind) {
    if (kind == Kind::Int) store.SetInt("key", 5);
    if (kind == Kind::Float) store.SetFloat("key", 5.0f);
    if (kind == Kind::String) store.SetString("key", "5");
  };
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (Kind first : {Kind::Int, Kind::Float, Kind::String}) {
    for (Kind last : {Kind::Int, Kind::Float, Kind::String}) {
      SCOPED_TRACE(testing::Message() << "first " << static_cast<int>(first) << ", last " << static_cast<int>(last));
      write(*store, first);
      write(*store, last);
      EXPECT_EQ(store->GetInt("key", -9), 5);
      EXPECT_EQ(store->GetFloat("key", -9.0f), 5.0f);
      EXPECT_EQ(store->GetString("key", "none"), "5");
      const std::vector<PrefStore::Entry> all = store->All();
      ASSERT_EQ(all.size(), 1u);
      EXPECT_EQ(all[0].kind(), last);
    }
  }
  EXPECT_TRUE(log.Of(LogLevel::Warning).empty());
}

// Rows put there by hand or by another tool: what reads without loss is used; anything else is reported once with
// the key, the value and what is used, and copied to prefs_rescued, as it was, before the game's next write.
TEST_F(PrefStoreTest, UnreadableValuesAreReportedAndRescuedBeforeBeingReplaced) {
  const struct {
    int kind;
    const char* value;  // as SQL
    int read;           // GetInt("COIN", 1400)
    const char* shown;  // how the warning names the stored value ("" when the value reads)
  } cases[] = {
      {0, "50796", 50796, ""},
      {0, "50796.0", 50796, ""},
      {0, "'50796'", 50796, ""},
      {2, "'-12'", -12, ""},
      {7, "50796", 50796, ""},
      {1, "5.5", 1400, "the number 5.5"},
      {0, "1099511627776", 1400, "the integer 1099511627776"},
      {0, "2147483648.0", 1400, "the number 2147483648"},
      {2, "'lots'", 1400, "the text \"lots\""},
      {0, "'5 coins'", 1400, "the text \"5 coins\""},
      {0, "NULL", 1400, "no value"},
      {0, "X'00ff'", 1400, "the bytes"},
      {7, "'x'", 1400, "the text \"x\" of unknown kind 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ", " + c.value);
    std::filesystem::remove(file);
    OpenFresh()->SetInt("COIN", 1);
    RunSql(file, "UPDATE prefs SET kind = " + std::to_string(c.kind) + ", value = " + c.value + " WHERE key = 'COIN'");
    LogCapture caught;
    std::unique_ptr<PrefStore> store = OpenFresh();
    EXPECT_EQ(store->GetInt("COIN", 1400), c.read);
    EXPECT_EQ(store->GetInt("COIN", 1400), c.read);
    const bool unreadable = *c.shown != '\0';
    const std::vector<std::string> warnings = caught.Of(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), unreadable ? 1u : 0u);
    if (unreadable) {
      EXPECT_NE(warnings[0].find("'COIN'"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(c.shown), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find("using 1400"), std::string::npos) << warnings[0];
    }

    store->SetInt("COIN", 1400);
    EXPECT_EQ(store->GetInt("COIN", 0), 1400);
    const std::string expected =
        unreadable ? std::to_string(c.kind) + ":" + QueryText(file, std::string("SELECT quote(") + c.value + ")") : "";
    EXPECT_EQ(QueryText(file, "SELECT group_concat(kind || ':' || quote(value)) FROM prefs_rescued"), expected);
    EXPECT_EQ(caught.Of(LogLevel::Warning).size(), unreadable ? 2u : 0u);
    // The next write has nothing left to rescue.
    store->SetInt("COIN", 1500);
    EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs_rescued"), unreadable ? "1" : "");
  }
}

TEST_F(PrefStoreTest, HasKeyDeleteKeyAndDeleteAll) {
  std::unique_ptr<PrefStore> store = OpenFresh();
  store->SetInt("COIN", 10);
  store->SetFloat("PROGRESS_BONUS_LEVEL", 0.25f);
  store->SetString("LEVEL_STACKED", "");  // an empty text is still a value
  EXPECT_TRUE(store->HasKey("COIN"));
  EXPECT_TRUE(store->HasKey("PROGRESS_BONUS_LEVEL"));
  EXPECT_TRUE(store->HasKey("LEVEL_STACKED"));

  store->DeleteKey("COIN");
  store->DeleteKey("NEVER_WRITTEN");
  EXPECT_FALSE(store->HasKey("COIN"));
  EXPECT_EQ(store->GetInt("COIN", 3), 3);
  EXPECT_TRUE(store->HasKey("PROGRESS_BONUS_LEVEL"));

  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->HasKey("LEVEL_STACKED"));
  store->SetInt("COIN", 4);  // still usable after emptying
  store.reset();
  store = OpenFresh();
  ASSERT_EQ(store->All().size(), 1u);
  EXPECT_EQ(store->GetInt("COIN"), 4);
}

TEST_F(PrefStoreTest, AllListsEveryKeyInByteOrderWithItsValue) {
  std::unique_ptr<PrefStore> store = OpenFresh();
  store->SetString("b", "text");
  store->SetInt("a", 1);
  store->SetFloat("B", 2.5f);
  store->SetInt("a", 3);  // overwritten, listed once
  const std::vector<PrefStore::Entry> all = store->All();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "B");
  EXPECT_EQ(std::get<float>(all[0].value), 2.5f);
  EXPECT_EQ(all[1].key, "a");
  EXPECT_EQ(std::get<int>(all[1].value), 3);
  EXPECT_EQ(all[2].key, "b");
  EXPECT_EQ(std::get<std::string>(all[2].value), "text");
}

// Keys reach SQLite only as bound parameters, so quotes, wildcards and statement text are just characters.
TEST_F(PrefStoreTest, KeysWithSqlCharactersAreStoredLiterally) {
  const std::vector<std::string> keys{
      "'", "\"",  "'; DROP TABLE prefs; --",      "\" OR 1=1 --",         "%", "_", "a%", "?1", ":key", "@key", "\\",
      "",  "a b", "key'); DELETE FROM prefs; --", std::string("a\0b", 3), "a"};
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
  store.reset();
  store = OpenFresh();
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
  std::vector<std::string> listed;
  for (const PrefStore::Entry& entry : store->All()) listed.push_back(entry.key);
  std::vector<std::string> expected = keys;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  store->DeleteKey("%");
  EXPECT_EQ(store->All().size(), keys.size() - 1);
  EXPECT_TRUE(store->HasKey("a%"));
}

// Frames in the WAL right now, read through a second connection.
int WalFrames(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int frames = -1;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, nullptr);
  }
  sqlite3_close(db);
  return frames;
}

// Thousands of writes cross the checkpoint threshold many times: the worker must copy the WAL back into the file
// (so the WAL starts over instead of growing for the whole session) without losing or mixing up a value.
TEST_F(PrefStoreTest, LongSessionsAreCheckpointedWithoutLosingWrites) {
  constexpr int kWrites = 3000;
  std::unique_ptr<PrefStore> store = OpenFresh();
  for (int i = 0; i < kWrites; ++i) store->SetInt("key" + std::to_string(i % 500), i);
  store->WaitForCheckpoint();
  store->SetInt("after", 1);  // the first commit after a complete pass starts the WAL over
  EXPECT_LT(WalFrames(file), 10) << "the WAL was never checkpointed";

  for (int k = 0; k < 500; ++k) EXPECT_EQ(store->GetInt("key" + std::to_string(k)), kWrites - 500 + k);
  store.reset();
  EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal")) << "a clean close leaves one file";
  store = OpenFresh();
  for (int k = 0; k < 500; ++k) EXPECT_EQ(store->GetInt("key" + std::to_string(k)), kWrites - 500 + k);
  EXPECT_EQ(store->GetInt("after"), 1);
  EXPECT_EQ(log.Of(LogLevel::Error), std::vector<std::string>());
}

// Something outside the game breaks the file while it is open: each failed call logs and returns the default.
TEST_F(PrefStoreTest, FailuresAfterOpeningAreLoggedAndSurvived) {
  std::unique_ptr<PrefStore> store = OpenFresh();
  store->SetInt("COIN", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  store->SetInt("COIN", 6);
  store->SetString("LEVEL_STACKED", "1,2");
  for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(store->GetInt("COIN", -1), -1);  // the HUD, every frame
  EXPECT_FALSE(store->HasKey("COIN"));
  store->DeleteKey("COIN");
  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());

  const std::vector<std::string> errors = log.Of(LogLevel::Error);
  ASSERT_GE(errors.size(), 2u);
  EXPECT_LT(errors.size(), 10u) << "a lasting fault is logged once per cause, not once per call";
  EXPECT_NE(errors[0].find("cannot write 'COIN'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("no such table"), std::string::npos) << errors[0];
}

TEST_F(PrefStoreTest, InMemoryStoreWorksAndTouchesNoFile) {
  std::unique_ptr<PrefStore> store = PrefStore::OpenInMemory();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->path().empty());
  store->SetInt("COIN", 9);
  store->SetFloat("PROGRESS_BONUS_LEVEL", 0.75f);
  EXPECT_EQ(store->GetInt("COIN"), 9);
  EXPECT_EQ(store->GetFloat("PROGRESS_BONUS_LEVEL"), 0.75f);
  EXPECT_EQ(store->GetString("COIN", "x"), "9");  // an integer reads as its text
  EXPECT_TRUE(log.Of(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
