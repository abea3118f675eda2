#include "engine/prefs/PrefStore.h"

#include <cfloat>
#include <charconv>
#include <chrono>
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
// Values no reader of their key could understand, kept as they were when a new value replaced them.
constexpr const char* kCreateRescuedSql =
    "CREATE TABLE IF NOT EXISTS prefs_rescued(key TEXT NOT NULL, kind INTEGER, value, replaced_at INTEGER NOT NULL)";
constexpr const char* kRescueSql =
    "INSERT INTO prefs_rescued(key, kind, value, replaced_at) SELECT key, kind, value, ?2 FROM prefs WHERE key = ?1";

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

// The value of a row as SQLite holds it, whatever the kind column says.
struct Stored {
  int kind = 0;
  int type = SQLITE_NULL;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;
};

Stored Fetch(sqlite3_stmt* stmt, int kindColumn, int valueColumn) {
  Stored s;
  s.kind = sqlite3_column_int(stmt, kindColumn);
  s.type = sqlite3_column_type(stmt, valueColumn);
  if (s.type == SQLITE_INTEGER) s.integer = sqlite3_column_int64(stmt, valueColumn);
  if (s.type == SQLITE_FLOAT) s.real = sqlite3_column_double(stmt, valueColumn);
  if (s.type == SQLITE_TEXT || s.type == SQLITE_BLOB) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, valueColumn));
    const int size = sqlite3_column_bytes(stmt, valueColumn);
    if (bytes != nullptr && size > 0) s.text.assign(bytes, static_cast<size_t>(size));
  }
  return s;
}

bool WholeDouble(std::string_view text, double* out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<int> AsInt(double value) {
  if (!(value >= INT_MIN && value <= INT_MAX) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int>(value);
}

float AsFloat(double value) {
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    const float infinity = std::numeric_limits<float>::infinity();
    return value > 0 ? infinity : -infinity;
  }
  return static_cast<float>(value);
}

std::string ShortestText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The row as a value of the wanted kind when that loses nothing: 5.0 or "5" are the integer 5, 5 is the text "5";
// 5.5, 2^40 or "five" are not integers. Hand edits and other tools put such rows there; the game itself writes
// each key with one kind.
std::optional<PrefStore::Value> Convert(const Stored& s, PrefStore::Kind wanted) {
  using Kind = PrefStore::Kind;
  const bool text = s.type == SQLITE_TEXT;
  double number = 0;
  switch (wanted) {
    case Kind::Int: {
      if (s.type == SQLITE_INTEGER) {
        if (s.integer < INT_MIN || s.integer > INT_MAX) return std::nullopt;
        return PrefStore::Value(static_cast<int>(s.integer));
      }
      if (s.type == SQLITE_FLOAT) number = s.real;
      if (text && !WholeDouble(s.text, &number)) return std::nullopt;
      if (s.type != SQLITE_FLOAT && !text) return std::nullopt;
      if (const std::optional<int> whole = AsInt(number)) return PrefStore::Value(*whole);
      return std::nullopt;
    }
    case Kind::Float:
      // SQLite stores NaN as NULL.
      if (s.type == SQLITE_NULL && s.kind == static_cast<int>(Kind::Float))
        return PrefStore::Value(std::numeric_limits<float>::quiet_NaN());
      if (s.type == SQLITE_FLOAT) return PrefStore::Value(AsFloat(s.real));
      if (s.type == SQLITE_INTEGER) {
        const float value = static_cast<float>(s.integer);
        if (static_cast<double>(value) != static_cast<double>(s.integer)) return std::nullopt;
        return PrefStore::Value(value);
      }
      if (text && WholeDouble(s.text, &number)) return PrefStore::Value(AsFloat(number));
      return std::nullopt;
    case Kind::String:
      if (text) return PrefStore::Value(s.text);
      if (s.type == SQLITE_INTEGER) return PrefStore::Value(std::to_string(s.integer));
      if (s.type == SQLITE_FLOAT) return PrefStore::Value(ShortestText(s.real));
      return std::nullopt;
  }
  return std::nullopt;
}

bool KnownKind(int kind) { return kind >= 0 && kind <= static_cast<int>(PrefStore::Kind::String); }

// A row for the listing: its own kind when known, else whatever its storage class is.
std::optional<PrefStore::Value> Listed(const Stored& s) {
  using Kind = PrefStore::Kind;
  if (KnownKind(s.kind)) return Convert(s, static_cast<Kind>(s.kind));
  if (s.type == SQLITE_INTEGER) return Convert(s, Kind::Int);
  if (s.type == SQLITE_FLOAT) return Convert(s, Kind::Float);
  return Convert(s, Kind::String);
}

// For messages: what the row holds, shortened so a huge text cannot flood the log.
std::string DescribeStored(const Stored& s) {
  std::string what;
  switch (s.type) {
    case SQLITE_INTEGER: what = "the integer " + std::to_string(s.integer); break;
    case SQLITE_FLOAT: what = "the number " + ShortestText(s.real); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      constexpr size_t kShown = 40;
      what = std::string(s.type == SQLITE_BLOB ? "the bytes \"" : "the text \"") + s.text.substr(0, kShown) +
             (s.text.size() > kShown ? "...\"" : "\"");
      break;
    }
    default: what = "no value"; break;
  }
  if (!KnownKind(s.kind)) what += " of unknown kind " + std::to_string(s.kind);
  return what;
}

const char* KindName(PrefStore::Kind kind) {
  switch (kind) {
    case PrefStore::Kind::Int: return "an integer";
    case PrefStore::Kind::Float: return "a number";
    case PrefStore::Kind::String: return "a text";
  }
  return "a value";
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
    int code = opened.code;
    if (status == Status::Ready) {
      std::unique_ptr<PrefStore> store(new PrefStore(std::move(opened.db), file));
      if (!store->PrepareStatements(&problem)) {
        status = Status::Damaged;
        problem = "unexpected table layout: " + problem;
      } else {
        status = PrefDatabase::EnableWal(store->db.get(), file, &problem, &code);
        if (status == Status::Ready) {
          store->StartCheckpointer();
          return store;
        }
      }
    }  // the connection is closed here, before the file is moved

    if (status == Status::Failed) {
      if (PrefDatabase::CannotWrite(code)) {
        if (std::unique_ptr<PrefStore> readOnly = OpenReadOnly(file, problem)) return readOnly;
      }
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

// An intact file the game may not write still holds the player's progress: play on from a copy in memory rather
// than from a fresh store, and say that nothing will be saved.
std::unique_ptr<PrefStore> PrefStore::OpenReadOnly(const fs::path& file, const std::string& whyNotWritable) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0 || ec) return nullptr;
  PrefDatabase::Opened copy = PrefDatabase::OpenReadOnlyCopy(file);
  if (copy.status != Status::Ready) return nullptr;
  std::unique_ptr<PrefStore> store(new PrefStore(std::move(copy.db), file));
  std::string problem;
  if (!store->PrepareStatements(&problem)) return nullptr;
  store->readOnly = true;
  Log::Warning("PrefStore: cannot write to " + file.string() + " (" + whyNotWritable +
               "); playing on with the progress it holds, but nothing from this run can be saved" +
               (copy.problem.empty() ? std::string() : "; " + copy.problem));
  return store;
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

std::optional<PrefStore::Value> PrefStore::Read(std::string_view key, Kind kind, const Shown& def) const {
  sqlite3_stmt* stmt = getStatement.get();
  ResetOnExit reset(stmt);
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) LogFailure("read", key);
    return std::nullopt;
  }
  const Stored stored = Fetch(stmt, 0, 1);
  std::optional<Value> value = Convert(stored, kind);
  if (!value && reported.insert(std::string(key)).second) {
    Log::Warning("PrefStore: '" + std::string(key) + "' in " + Where() + " holds " + DescribeStored(stored) + ", not " +
                 KindName(kind) + "; using " + def.Text() +
                 " instead (the stored value is kept in the table prefs_rescued when a new one replaces it)");
  }
  return value;
}

// The row under key when the kind about to be written could not read it (else nothing); false on a read failure.
bool PrefStore::FindUnreadable(std::string_view key, Kind kind, std::optional<std::string>* described) {
  sqlite3_stmt* stmt = getStatement.get();
  ResetOnExit reset(stmt);
  int rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) return false;
  const Stored stored = Fetch(stmt, 0, 1);
  if (!Convert(stored, kind)) *described = DescribeStored(stored);
  return true;
}

// Copies the row of key, as it is, into the side table. The caller holds a transaction.
bool PrefStore::Rescue(std::string_view key) {
  if (sqlite3_exec(db.get(), kCreateRescuedSql, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db.get(), kRescueSql, -1, &raw, nullptr) != SQLITE_OK) return false;
  Statement rescue(raw);
  int rc = BindText(raw, 1, key);
  if (rc == SQLITE_OK) {
    rc = sqlite3_bind_int64(
        raw, 2,
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(raw);
  return rc == SQLITE_DONE;
}

std::string PrefStore::Shown::Text() const {
  switch (kind) {
    case Kind::Int: return std::to_string(integer);
    case Kind::Float: return ShortestText(real);
    case Kind::String: return "\"" + (text ? *text : std::string()) + "\"";
  }
  return {};
}

std::string PrefStore::Where() const {
  return filePath.empty() ? std::string("the in-memory store") : filePath.string();
}

void PrefStore::Write(std::string_view key, Kind kind, int valueBound) {
  sqlite3_stmt* stmt = setStatement.get();
  ResetOnExit reset(stmt);
  int rc = valueBound;
  if (rc == SQLITE_OK) rc = BindText(stmt, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
  if (rc != SQLITE_OK) {
    LogFailure("write", key);
    return;
  }
  // A value the game never understood is never simply overwritten: it goes to the side table first. The check is
  // one indexed read; only the rare rescue pays for a transaction of its own.
  std::optional<std::string> unreadable;
  const auto known = written.find(key);
  const bool checked = known != written.end() && known->second == kind;
  if (!checked && !FindUnreadable(key, kind, &unreadable)) {
    LogFailure("write", key);
    return;
  }
  if (!unreadable) {
    if (sqlite3_step(stmt) != SQLITE_DONE) {
      LogFailure("write", key);
      return;
    }
    if (!checked) {
      reported.erase(std::string(key));
      written[std::string(key)] = kind;
    }
    return;
  }
  const bool begun = sqlite3_exec(db.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (begun && Rescue(key) && sqlite3_step(stmt) == SQLITE_DONE &&
      sqlite3_exec(db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    reported.erase(std::string(key));
    written[std::string(key)] = kind;
    Log::Warning("PrefStore: '" + std::string(key) + "' in " + Where() + " held " + *unreadable + ", not " +
                 KindName(kind) + "; kept it in the table prefs_rescued before writing the new value");
    return;
  }
  LogFailure("write", key);
  if (begun) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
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
  std::string line = "PrefStore: cannot " + std::string(what) + " '" + std::string(key) + "' in " + Where() + ": " +
                     sqlite3_errmsg(db.get());
  if (repeatedFailures > 0) line += " (the previous failure repeated " + std::to_string(repeatedFailures) + " times)";
  Log::Error(line);
  lastFailure = std::move(cause);
  repeatedFailures = 0;
}

int PrefStore::GetInt(std::string_view key, int def) const {
  const std::optional<Value> value = Read(key, Kind::Int, Shown{Kind::Int, def});
  const int* stored = value ? std::get_if<int>(&*value) : nullptr;
  return stored ? *stored : def;
}

void PrefStore::SetInt(std::string_view key, int value) {
  Write(key, Kind::Int, sqlite3_bind_int(setStatement.get(), 3, value));
}

float PrefStore::GetFloat(std::string_view key, float def) const {
  const std::optional<Value> value = Read(key, Kind::Float, Shown{Kind::Float, 0, def});
  const float* stored = value ? std::get_if<float>(&*value) : nullptr;
  return stored ? *stored : def;
}

void PrefStore::SetFloat(std::string_view key, float value) {
  // float -> double is exact, and so is the way back.
  Write(key, Kind::Float, sqlite3_bind_double(setStatement.get(), 3, static_cast<double>(value)));
}

std::string PrefStore::GetString(std::string_view key, const std::string& def) const {
  std::optional<Value> value = Read(key, Kind::String, Shown{Kind::String, 0, 0.0f, &def});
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

void PrefStore::DeleteKey(std::string_view key) {
  if (auto it = written.find(key); it != written.end()) written.erase(it);
  Remove(deleteStatement.get(), key, true);
}

void PrefStore::DeleteAll() {
  written.clear();
  Remove(deleteAllStatement.get(), "*", false);
}

std::vector<PrefStore::Entry> PrefStore::All() const {
  std::vector<Entry> entries;
  sqlite3_stmt* stmt = allStatement.get();
  ResetOnExit reset(stmt);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::optional<Value> value = Listed(Fetch(stmt, 1, 2));
    if (!value) continue;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const int bytes = sqlite3_column_bytes(stmt, 0);
    entries.push_back(Entry{std::string(key ? key : "", key ? static_cast<size_t>(bytes) : 0), std::move(*value)});
  }
  if (rc != SQLITE_DONE) LogFailure("list", "*");
  return entries;
}

}  // namespace engine
