// Hostile stored values: rows of any key, kind and storage class (what a hand edit, another tool or a damaged
// page can leave in prefs.sqlite) under the game's keys, then the store opened and every value the game reads
// read, changed and saved, so the rescue of unreadable rows runs too.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefDatabase.h"
#include "fuzz/FuzzSupport.h"
#include "game/GamePrefs.h"

namespace {

// Rows under these names are ones the getters below can meet. A random key would almost never hit
// one.
const char* const kKeys[] = {GamePrefs::kLastOpenAppVersion,
                             GamePrefs::kUserRated,
                             GamePrefs::kAskedNoti,
                             GamePrefs::kLastPlayedLevel,
                             GamePrefs::kLastFinishedLevel,
                             GamePrefs::kLastPlayedBonusLevel,
                             GamePrefs::kLastFinishedBonusLevel,
                             GamePrefs::kCoin,
                             GamePrefs::kDailyCoin,
                             GamePrefs::kDailyCoinLastReceived,
                             GamePrefs::kLastPlayedStacked,
                             GamePrefs::kChestKeys,
                             GamePrefs::kBonusLevelProgress,
                             "ADS_INTERS_LAST"};

// A fresh store file with the rows the input describes.
bool WriteRows(const std::filesystem::path& file, fuzz::ByteReader& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails, and it has to be closed all the
    // same.
    sqlite3_close(db);
    return false;
  }
  const std::string schema =
      "CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
      "PRAGMA application_id = " +
      std::to_string(engine::PrefDatabase::kApplicationId) +
      ";PRAGMA user_version = " + std::to_string(engine::PrefDatabase::kSchemaVersion) + ";";
  sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  // Stops when the input runs out, as the reader would otherwise go on making rows out of zeros. A
  // row with a listed key and a null value uses 25 bytes: 1 for the choice, then 8 each for key,
  // kind and class.
  for (int row = 0; row < 32 && in.remaining() > 0; ++row) {
    const std::string key = in.Bool() ? kKeys[in.InRange(0, std::size(kKeys) - 1)] : in.Text(16);
    // Length -1 binds up to the first zero byte, so a random key with one inside is cut there. The
    // text and blob values below pass their size and keep such bytes.
    sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Kinds 0 to 2 are the store's; anything else is a row no reader knows.
    sqlite3_bind_int64(insert, 2, in.InRange(-1, 4));
    // The storage class is drawn independently of the kind, so a row can claim one kind and hold
    // another, such as a blob where a number belongs.
    switch (in.InRange(0, 4)) {
      case 0: sqlite3_bind_int64(insert, 3, static_cast<int64_t>(in.Bits())); break;
      case 1: sqlite3_bind_double(insert, 3, in.Double()); break;
      case 2: {
        const std::string text = in.Text(32);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
        // before the statement is stepped.
        sqlite3_bind_text(insert, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        const std::string blob = in.Text(32);
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(insert, 3); break;
    }
    sqlite3_step(insert);
    // A stepped statement must be reset before it can be bound again. All three parameters are
    // bound anew for each row, so no old value carries over. A repeated key replaces the earlier
    // row.
    sqlite3_reset(insert);
  }
  // Finalized first, because sqlite3_close refuses to close a connection that still has a
  // statement.
  sqlite3_finalize(insert);
  sqlite3_close(db);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  fuzz::ByteReader in(data, size);
  // The folder is emptied for each input, so no rows are left from the one before.
  const std::filesystem::path file = fuzz::FreshFolder("prefs") / "prefs.sqlite";
  if (!WriteRows(file, in)) return 0;

  engine::PlayerPrefs::Open(file);
  (void)GamePrefs::LastOpenAppVersion();
  (void)GamePrefs::UserRated();
  (void)GamePrefs::AskedNoti();
  // Values with a name are used again below, where the writes build on what was read.
  const int played = GamePrefs::LastPlayedLevel();
  const int finished = GamePrefs::LastFinishedLevel();
  (void)GamePrefs::LastPlayedBonusLevel();
  const int bonus = GamePrefs::LastFinishedBonusLevel();
  const int coins = GamePrefs::Coin();
  const int daily = GamePrefs::DailyCoin();
  (void)GamePrefs::DailyCoinLastReceived();
  std::vector<MedalType> stacked = GamePrefs::LastPlayedStacked();
  const int keys = GamePrefs::ChestKeys();
  const float progress = GamePrefs::BonusLevelProgress();

  // What a won level writes.
  GamePrefs::SetLastPlayedLevel(played + 1);
  GamePrefs::SetLastFinishedLevel(finished + 1);
  GamePrefs::SetLastFinishedBonusLevel(bonus + 1);
  // Doubles the balance, then adds a billion. Starting from 1,000,000,000 that asks for
  // 3,000,000,000, more than an int holds.
  GamePrefs::AddCoin(coins);
  GamePrefs::AddCoin(1'000'000'000);
  GamePrefs::SpendCoin(daily);
  GamePrefs::SetDailyCoin(daily + 1);
  stacked.push_back(MedalType::Gold);
  GamePrefs::SetLastPlayedStacked(stacked);
  GamePrefs::SetChestKeys(keys + 1);
  GamePrefs::SetBonusLevelProgress(progress + 0.5f);
  GamePrefs::SetUserRated(true);
  // The store is shared by the whole process, so it is closed before the next input opens its own
  // file.
  engine::PlayerPrefs::Close();
  return 0;
}
