#include "engine/prefs/PrefDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The value column has no declared type on purpose: SQLite then keeps each value's own storage class, so a REAL
// is never coerced (a float's -0.0 and its exact bits survive) and an integer stays an integer.
std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(PrefDatabase::kApplicationId) +
         ";PRAGMA user_version = " + std::to_string(PrefDatabase::kSchemaVersion) + ";COMMIT;";
}

using Opened = PrefDatabase::Opened;
using Status = PrefDatabase::Status;

Opened Outcome(Status status, std::string problem) {
  Opened result;
  result.status = status;
  result.problem = std::move(problem);
  return result;
}

// Only a file SQLite itself calls malformed counts as damaged; a lock, a permission or a full disk is no reason
// to move the player's progress aside.
Opened FromError(sqlite3* db, int code, const std::string& during) {
  const int primary = code & 0xff;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  Opened failed = Outcome(damaged ? Status::Damaged : Status::Failed, during + ": " + sqlite3_errmsg(db));
  failed.code = primary;
  return failed;
}

// Runs a one-row query and hands back its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string* text) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* value = sqlite3_column_text(stmt, 0);
      *text = value ? reinterpret_cast<const char*>(value) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      text->clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

int QueryInt(sqlite3* db, const char* sql, int* value) {
  std::string text;
  const int rc = QueryText(db, sql, &text);
  *value = rc == SQLITE_OK ? std::atoi(text.c_str()) : 0;
  return rc;
}

// Creates the table in an empty database, or checks that a non-empty one is ours. The columns themselves are
// probed later, when the store prepares its statements against them.
Opened ApplySchema(SqliteHandle db) {
  int tables = 0;
  int rc = QueryInt(db.get(), "SELECT count(*) FROM sqlite_master", &tables);
  if (rc != SQLITE_OK) return FromError(db.get(), rc, "reading the schema");
  if (tables == 0) {
    rc = sqlite3_exec(db.get(), CreateSchemaSql().c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Opened failed = FromError(db.get(), rc, "creating the preference table");
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      return failed;
    }
  } else {
    int applicationId = 0;
    rc = QueryInt(db.get(), "PRAGMA application_id", &applicationId);
    if (rc != SQLITE_OK) return FromError(db.get(), rc, "reading the application id");
    if (applicationId != PrefDatabase::kApplicationId) {
      return Outcome(Status::Damaged,
                     "not a preference database (application id " + std::to_string(applicationId) + ")");
    }
  }
  Opened ready = Outcome(Status::Ready, "");
  ready.db = std::move(db);
  return ready;
}

}  // namespace

void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Opened PrefDatabase::OpenFile(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) {
    Opened failed =
        Outcome(Status::Failed, std::string("opening: ") + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    failed.code = rc & 0xff;
    return failed;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Closing would otherwise checkpoint a leftover WAL into a file we are about to reject, changing its bytes.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Nothing here writes to an existing file, so a foreign or damaged one is moved aside with its bytes intact.
  // The first statement reads the header, so a file of garbage shows up here as SQLITE_NOTADB.
  std::string check;
  const int checked = QueryText(raw, "PRAGMA quick_check(1)", &check);
  if (checked != SQLITE_OK) return FromError(raw, checked, "checking integrity");
  if (check != "ok") return Outcome(Status::Damaged, "integrity check: " + check);

  return ApplySchema(std::move(db));
}

bool PrefDatabase::CannotWrite(int code) {
  switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

PrefDatabase::Status PrefDatabase::EnableWal(sqlite3* db, const std::filesystem::path& file, std::string* problem,
                                             int* code) {
  std::string journal;
  int rc = QueryText(db, "PRAGMA journal_mode = WAL", &journal);
  if (rc != SQLITE_OK) {
    Opened failed = FromError(db, rc, "setting the journal mode");
    *problem = failed.problem;
    if (code) *code = failed.code;
    return failed.status;
  }
  // With WAL, NORMAL still appends each commit to the log before the call returns, so a killed process keeps
  // every completed write; only a power cut can lose the last few, and the file stays consistent. Without WAL
  // (a file system that cannot share memory) only FULL gives that promise.
  const bool wal = journal == "wal";
  if (!wal) {
    Log::Warning("PrefStore: " + file.string() + " cannot use WAL (journal mode " + journal +
                 "); each write will wait for the disk");
  }
  // A burst of writes can outrun the checkpoint worker and grow the WAL; once it starts over it is cut back.
  rc = sqlite3_exec(
      db, wal ? "PRAGMA synchronous = NORMAL; PRAGMA journal_size_limit = 4194304" : "PRAGMA synchronous = FULL",
      nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Opened failed = FromError(db, rc, "setting the synchronous mode");
    *problem = failed.problem;
    if (code) *code = failed.code;
    return failed.status;
  }
  // SQLite opens a file whose shared-memory companion it cannot create (a read-only folder, a full disk) for
  // reading only, and says so at the first write. Ask now, while the read-only copy can still take over.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Opened failed = FromError(db, rc, "taking the write lock");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    *problem = failed.problem;
    if (code) *code = failed.code;
    return failed.status;
  }
  // Accepted: checkpointing on close is welcome again, it leaves a single file behind at exit.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Status::Ready;
}

namespace {

// A path as a file: URI, so query parameters can ask for read-only access.
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  const std::string path = std::filesystem::absolute(file).string();
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x80) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

// Opens file for reading only; "immutable" reads the main file alone, for when not even the shared-memory
// companion can be made (and is then told apart in the problem text, since a leftover WAL goes unread).
Opened OpenForReading(const std::filesystem::path& file, const char* query) {
  sqlite3* raw = nullptr;
  const std::string uri = FileUri(file, query);
  const int rc =
      sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) return FromError(raw, rc, "opening for reading");
  sqlite3_extended_result_codes(raw, 1);
  std::string check;
  const int checked = QueryText(raw, "PRAGMA quick_check(1)", &check);
  if (checked != SQLITE_OK) return FromError(raw, checked, "reading");
  if (check != "ok") return Outcome(Status::Damaged, "integrity check: " + check);
  int applicationId = 0;
  const int read = QueryInt(raw, "PRAGMA application_id", &applicationId);
  if (read != SQLITE_OK) return FromError(raw, read, "reading the application id");
  if (applicationId != PrefDatabase::kApplicationId) {
    return Outcome(Status::Damaged, "not a preference database (application id " + std::to_string(applicationId) + ")");
  }
  Opened ready = Outcome(Status::Ready, "");
  ready.db = std::move(db);
  return ready;
}

}  // namespace

Opened PrefDatabase::OpenReadOnlyCopy(const std::filesystem::path& file) {
  Opened source = OpenForReading(file, "mode=ro");
  if (source.status == Status::Failed && CannotWrite(source.code)) {
    Opened immutable = OpenForReading(file, "immutable=1");
    if (immutable.status != Status::Ready) return source;
    source = std::move(immutable);
    std::error_code ec;
    std::filesystem::path wal = file;
    wal += "-wal";
    if (std::filesystem::is_regular_file(wal, ec) && std::filesystem::file_size(wal, ec) > 0 && !ec) {
      source.problem = "its write-ahead log " + wal.string() + " cannot be read, so the last writes may be missing";
    }
  }
  if (source.status != Status::Ready) return source;
  Opened copy = OpenMemory();
  if (copy.status != Status::Ready) return copy;
  // The schema the copy was made with goes; the file's own pages replace it whole.
  sqlite3_backup* backup = sqlite3_backup_init(copy.db.get(), "main", source.db.get(), "main");
  if (backup == nullptr) return FromError(copy.db.get(), sqlite3_errcode(copy.db.get()), "copying into memory");
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
    return FromError(source.db.get(), stepped != SQLITE_DONE ? stepped : finished, "copying into memory");
  }
  copy.problem = source.problem;
  return copy;
}

Opened PrefDatabase::OpenMemory() {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  SqliteHandle db(raw);
  if (rc != SQLITE_OK) return Outcome(Status::Failed, std::string("opening in memory: ") + sqlite3_errstr(rc));
  sqlite3_extended_result_codes(raw, 1);
  return ApplySchema(std::move(db));
}

}  // namespace engine
