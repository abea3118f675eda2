#pragma once
// The player's preference store: one SQLite file per profile, every write committed before the call returns,
// so progress survives the app being killed at any moment. There is no cache and no save step.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefDatabase.h"

struct sqlite3_stmt;

namespace engine {

class PrefCheckpointer;

/// Key-value store of 32-bit integers, floats and texts over one SQLite database. Use from one thread only. A row
/// that a write is about to replace and that no reader of the written kind could use (put there by hand or by
/// another tool) is first copied, as it was, into the table prefs_rescued, with a warning.
class PrefStore {
 public:
  /// The kind of value a key holds; a key has exactly one, and writing another kind replaces it. Reads convert
  /// between kinds only when nothing is lost.
  enum class Kind { Int = 0, Float = 1, String = 2 };

  /// A stored value; the alternative's index is its Kind.
  using Value = std::variant<int, float, std::string>;

  /// One stored key and its value.
  struct Entry {
    std::string key;  ///< The key, byte for byte.
    Value value;      ///< Its value.
    /// The kind of value.
    Kind kind() const { return static_cast<Kind>(value.index()); }
  };

  /// Opens or creates the store in file (parent folders are created). A damaged file is moved aside to
  /// "<file>.corrupt-<UTC time>" with a warning and a fresh store starts. An intact file that cannot be written (a
  /// read-only folder, a full disk) is read into memory with a warning that nothing will be saved (ReadOnly()).
  /// nullptr (logged) only when the file can be neither used nor created.
  static std::unique_ptr<PrefStore> Open(const std::filesystem::path& file);
  /// A store that lives in memory only and is lost when destroyed; nullptr (logged) only if SQLite has no memory.
  static std::unique_ptr<PrefStore> OpenInMemory();

  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;
  /// Closes the database; every write is already on disk.
  ~PrefStore();

  /// The integer under key, or def when the key is absent or holds what no integer can say without loss (5.5,
  /// 2^40, "five"; reported once, with the key, the value and def). 5.0 and "5" read as 5.
  int GetInt(std::string_view key, int def = 0) const;
  /// Stores an integer under key, committed before returning. A stored value an integer reader could not use is
  /// first copied, as it was, into the table prefs_rescued (with a warning), so it can still be recovered.
  void SetInt(std::string_view key, int value);
  /// The float under key (bit-exact as written), or def when the key is absent or holds no number (reported once);
  /// an integer that a float holds exactly and a numeric text read as that number.
  float GetFloat(std::string_view key, float def = 0.0f) const;
  /// Stores a float under key, committed before returning (NaN reads back as a quiet NaN).
  void SetFloat(std::string_view key, float value);
  /// The text under key (byte-exact), or def when the key is absent or holds no value; a number reads as its
  /// shortest decimal text.
  std::string GetString(std::string_view key, const std::string& def = "") const;
  /// Stores a text under key, committed before returning.
  void SetString(std::string_view key, std::string_view value);
  /// True when key holds a value of any kind.
  bool HasKey(std::string_view key) const;
  /// Removes key (no effect when absent).
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();
  /// Every key with its value, ordered by key bytes (for reports and the debug panel).
  std::vector<Entry> All() const;
  /// Blocks until the background checkpoints asked for so far have run (tests, benchmarks, before copying the file).
  void WaitForCheckpoint();
  /// The database file; empty for an in-memory store.
  const std::filesystem::path& path() const { return filePath; }
  /// True when path() could only be read: the values live in memory from then on and are lost at exit.
  bool ReadOnly() const { return readOnly; }

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  PrefStore(SqliteHandle db, std::filesystem::path file);
  static std::unique_ptr<PrefStore> OpenReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable);
  void StartCheckpointer();
  bool PrepareStatements(std::string* error);
  // The value under key as kind, converted when nothing is lost; a row that cannot be read so is reported once
  // (def is what the caller uses instead, for the message).
  // A caller's default, turned into text only when a message needs it (reads run every frame).
  struct Shown {
    Kind kind;
    int integer = 0;
    float real = 0.0f;
    const std::string* text = nullptr;
    std::string Text() const;
  };
  std::optional<Value> Read(std::string_view key, Kind kind, const Shown& def) const;
  bool FindUnreadable(std::string_view key, Kind kind, std::optional<std::string>* described);
  bool Rescue(std::string_view key);
  std::string Where() const;
  // Binds key and kind beside the value the caller bound (valueBound is that bind's result) and runs the upsert.
  void Write(std::string_view key, Kind kind, int valueBound);
  void Remove(sqlite3_stmt* stmt, std::string_view key, bool bindKey);
  void LogFailure(std::string_view what, std::string_view key) const;

  SqliteHandle db;
  std::filesystem::path filePath;
  Statement getStatement;
  Statement setStatement;
  Statement hasStatement;
  Statement deleteStatement;
  Statement deleteAllStatement;
  Statement allStatement;
  bool readOnly = false;
  mutable std::string lastFailure;
  mutable int repeatedFailures = 0;
  // Keys whose unreadable value was reported; a write clears the key.
  mutable std::set<std::string, std::less<>> reported;
  // Keys this store wrote, with the kind: their row is known to read back, so a rewrite of that kind needs no check
  // for a value to rescue (one process per data directory; nobody else changes the rows meanwhile).
  std::map<std::string, Kind, std::less<>> written;
  // Last member: it stops before the statements and the connection go.
  std::unique_ptr<PrefCheckpointer> checkpointer;
};

}  // namespace engine
