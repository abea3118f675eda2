#include "engine/prefs/PrefStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefCheckpointer.h"
#include "engine/prefs/PrefFileQuarantine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = PrefDatabase::Status;

constexpr const char* kGetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kSetSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kAllSql = "SELECT key, kind, value FROM prefs ORDER BY key";

// Every statement is reset as soon as it has run: a statement left mid-step holds a read transaction that would
// keep the WAL from being checkpointed, and its bindings point into the caller's strings.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* stmt) : stmt(stmt) {}
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;
  ~ResetOnExit() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }

 private:
  sqlite3_stmt* stmt;
};

// The text is only read while the statement runs, so SQLite need not copy it.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs on the game's thread after each commit, once the write lock is released.
int OnWalCommit(void* context, sqlite3*, const char*, int walPages) {
  auto* checkpointer = static_cast<PrefCheckpointer*>(context);
  if (walPages >= PrefCheckpointer::kCheckpointPages) checkpointer->Request();
  if (const std::string failure = checkpointer->TakeFailure(); !failure.empty()) Log::Error("PrefStore: " + failure);
  return SQLITE_OK;
}

// A row whose value does not fit its kind (the file was edited by hand) reads as absent rather than as nonsense.
std::optional<PrefStore::Value> Decode(sqlite3_stmt* stmt, int kindColumn, int valueColumn) {
  const int type = sqlite3_column_type(stmt, valueColumn);
  switch (static_cast<PrefStore::Kind>(sqlite3_column_int(stmt, kindColumn))) {
    case PrefStore::Kind::Int:
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, valueColumn);
        if (value >= INT_MIN && value <= INT_MAX) return PrefStore::Value(static_cast<int>(value));
      }
      break;
    case PrefStore::Kind::Float:
      // SQLite stores NaN as NULL.
      if (type == SQLITE_NULL) return PrefStore::Value(std::numeric_limits<float>::quiet_NaN());
      if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
        const double value = sqlite3_column_double(stmt, valueColumn);
        if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
          const float infinity = std::numeric_limits<float>::infinity();
          return PrefStore::Value(value > 0 ? infinity : -infinity);
        }
        return PrefStore::Value(static_cast<float>(value));
      }
      break;
    case PrefStore::Kind::String:
      if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, valueColumn));
        const int bytes = sqlite3_column_bytes(stmt, valueColumn);
        return PrefStore::Value(std::string(text ? text : "", text ? static_cast<size_t>(bytes) : 0));
      }
      break;
  }
  return std::nullopt;
}

}  // namespace

void PrefStore::StatementDeleter::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<PrefStore> PrefStore::Open(const fs::path& file) {
  std::error_code ignored;  // a folder that cannot be made shows up as a failure to open
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);

  for (int attempt = 1;; ++attempt) {
    PrefDatabase::Opened opened = PrefDatabase::OpenFile(file);
    Status status = opened.status;
    std::string problem = opened.problem;
    if (status == Status::Ready) {
      std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.db), file));
      if (!store->PrepareStatements(&problem)) {
        status = Status::Damaged;
        problem = "unexpected table layout: " + problem;
      } else {
        status = PrefDatabase::EnableWal(store->db.get(), file, &problem);
        if (status == Status::Ready) {
          store->StartCheckpointer();
          return store;
        }
      }
    }  // the connection is closed here, before the file is moved

    if (status == Status::Failed) {
      Log::Error("PrefStore: cannot open " + file.string() + " (" + problem + ")");
      return nullptr;
    }
    if (attempt > 1) {
      Log::Error("PrefStore: a fresh " + file.string() + " is unusable too (" + problem + ")");
      return nullptr;
    }
    std::string moveError;
    const std::optional<fs::path> aside = PrefFileQuarantine::MoveAside(file, &moveError);
    if (!aside) {
      Log::Error("PrefStore: " + file.string() + " is damaged (" + problem +
                 ") and cannot be moved aside: " + moveError);
      return nullptr;
    }
    Log::Warning("PrefStore: " + file.string() + " is damaged (" + problem + "); moved it to " + aside->string() +
                 " and started a fresh store");
  }
}

std::unique_ptr<PrefStore> PrefStore::OpenInMemory() {
  PrefDatabase::Opened opened = PrefDatabase::OpenMemory();
  std::string problem = opened.problem;
  if (opened.status == Status::Ready) {
    std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.db), fs::path()));
    if (store->PrepareStatements(&problem)) return store;
  }
  Log::Error("PrefStore: cannot create an in-memory store (" + problem + ")");
  return nullptr;
}

PrefStore::PrefStore(SqliteHandle db, fs::path file) : db(std::move(db)), filePath(std::move(file)) {}

PrefStore::~PrefStore() {
  // The hook's context is the checkpointer, which goes first; closing then checkpoints what is left.
  sqlite3_wal_hook(db.get(), nullptr, nullptr);
  checkpointer.reset();
}

void PrefStore::StartCheckpointer() {
  try {
    checkpointer = std::make_unique<PrefCheckpointer>(filePath);
  } catch (const std::system_error& error) {
    Log::Warning(std::string("PrefStore: no checkpoint thread (") + error.what() +
                 "); checkpoints will run inside writes");
    return;  // SQLite's own auto-checkpoint stays in place
  }
  // Replaces SQLite's auto-checkpoint hook, so no commit ever runs a checkpoint itself.
  sqlite3_wal_hook(db.get(), &OnWalCommit, checkpointer.get());
}

void PrefStore::WaitForCheckpoint() {
  if (checkpointer) checkpointer->WaitIdle();
}

bool PrefStore::PrepareStatements(std::string* error) {
  const auto prepare = [&](const char* sql, Statement* out) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    out->reset(stmt);
    if (rc != SQLITE_OK && error->empty()) *error = sqlite3_errmsg(db.get());
    return rc == SQLITE_OK;
  };
  error->clear();
  bool ok = prepare(kGetSql, &getStatement);
  ok = prepare(kSetSql, &setStatement) && ok;
  ok = prepare(kHasSql, &hasStatement) && ok;
  ok = prepare(kDeleteSql, &deleteStatement) && ok;
  ok = prepare(kDeleteAllSql, &deleteAllStatement) && ok;
  ok = prepare(kAllSql, &allStatement) && ok;
  return ok;
}

std::optional<PrefStore::Value> PrefStore::Read(std::string_view key) const {
  sqlite3_stmt* stmt = getStatement.get();
  ResetOnExit reset(stmt);
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return Decode(stmt, 0, 1);
  if (rc != SQLITE_DONE) LogFailure("read", key);
  return std::nullopt;
}

void PrefStore::Write(std::string_view key, Kind kind, int valueBound) {
  sqlite3_stmt* stmt = setStatement.get();
  ResetOnExit reset(stmt);
  int rc = valueBound;
  if (rc == SQLITE_OK) rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) LogFailure("write", key);
}

void PrefStore::Remove(sqlite3_stmt* stmt, std::string_view key, bool bindKey) {
  ResetOnExit reset(stmt);
  int rc = bindKey ? BindText(stmt, 1, key) : SQLITE_OK;
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) LogFailure("delete", key);
}

// A broken file fails every call the same way, and the HUD reads every frame: each cause is logged once.
void PrefStore::LogFailure(std::string_view what, std::string_view key) const {
  std::string cause = std::string(what) + ": " + sqlite3_errmsg(db.get());
  if (cause == lastFailure) {
    ++repeatedFailures;
    return;
  }
  std::string line = "PrefStore: cannot " + std::string(what) + " '" + std::string(key) + "' in " +
                     (filePath.empty() ? std::string("the in-memory store") : filePath.string()) + ": " +
                     sqlite3_errmsg(db.get());
  if (repeatedFailures > 0) line += " (the previous failure repeated " + std::to_string(repeatedFailures) + " times)";
  Log::Error(line);
  lastFailure = std::move(cause);
  repeatedFailures = 0;
}

int PrefStore::GetInt(std::string_view key, int def) const {
  const std::optional<Value> value = Read(key);
  const int* stored = value ? std::get_if<int>(&*value) : nullptr;
  return stored ? *stored : def;
}

void PrefStore::SetInt(std::string_view key, int value) {
  Write(key, Kind::Int, sqlite3_bind_int(setStatement.get(), 3, value));
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const std::optional<Value> value = Read(key);
  const float* stored = value ? std::get_if<float>(&*value) : nullptr;
  return stored ? *stored : def;
}

void PrefStore::SetFloat(std::string_view key, float value) {
  // float -> double is exact, and so is the way back.
  Write(key, Kind::Float, sqlite3_bind_double(setStatement.get(), 3, static_cast<double>(value)));
}

std::string PrefStore::GetString(std::string_view key, const std::string& def) const {
  std::optional<Value> value = Read(key);
  std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
  return stored ? std::move(*stored) : def;
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
  Write(key, Kind::String, BindText(setStatement.get(), 3, value));
}

bool PrefStore::HasKey(std::string_view key) const {
  sqlite3_stmt* stmt = hasStatement.get();
  ResetOnExit reset(stmt);
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("look up", key);
  return rc == SQLITE_ROW;
}

void PrefStore::DeleteKey(std::string_view key) { Remove(deleteStatement.get(), key, true); }

void PrefStore::DeleteAll() { Remove(deleteAllStatement.get(), "*", false); }

std::vector<PrefStore::Entry> PrefStore::All() const {
  std::vector<Entry> entries;
  sqlite3_stmt* stmt = allStatement.get();
  ResetOnExit reset(stmt);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::optional<Value> value = Decode(stmt, 1, 2);
    if (!value) continue;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int bytes = sqlite3_column_bytes(stmt, 0);
    entries.push_back(Entry{std::string(key ? key : "", key ? static_cast<size_t>(bytes) : 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE) LogFailure("list", "*");
  return entries;
}

}  // namespace engine
