#pragma once
// Opening and vetting the SQLite file behind a PrefStore: journal mode, integrity check, schema. Kept apart from
// the store so the store itself is only about keys and values.

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace engine {

/// Closes a SQLite connection (sqlite3_close_v2).
struct SqliteCloser {
  /// Closes db; null is ignored.
  void operator()(sqlite3* db) const;
};

/// An open SQLite connection that closes itself.
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

/// Opens preference databases and tells a damaged file from one that merely cannot be opened.
class PrefDatabase {
 public:
  /// How an open attempt ended.
  enum class Status {
    Ready,    ///< db is open, checked and has the preference table.
    Damaged,  ///< The file is not a sound preference database; moving it aside and retrying may help.
    Failed,   ///< The file cannot be opened or written (permissions, locks, missing folder); retrying will not help.
  };

  /// The outcome of an open attempt.
  struct Opened {
    Status status = Status::Failed;  ///< How it ended.
    SqliteHandle db;                 ///< Set only when status is Ready.
    std::string problem;             ///< What went wrong, for the log; empty when Ready.
    int code = 0;                    ///< SQLite's primary result code of the failure; 0 when none applies.
  };

  /// Application id stamped into the database header ("BWPF"), so a foreign SQLite file is recognised.
  static constexpr int kApplicationId = 0x42575046;
  /// Version of the table layout, kept in the header's user_version for future migrations.
  static constexpr int kSchemaVersion = 1;
  /// How long a write waits for another process holding the lock (milliseconds); short, a frame is at stake.
  static constexpr int kBusyTimeoutMs = 100;

  /// Opens or creates file, checks its integrity and creates the table or checks the file is ours. Writes nothing
  /// to an existing file, so a rejected one keeps its bytes.
  static Opened OpenFile(const std::filesystem::path& file);
  /// Switches an accepted file to WAL with synchronous NORMAL (FULL where WAL is refused); *problem on failure.
  static Status EnableWal(sqlite3* db, const std::filesystem::path& file, std::string* problem, int* code = nullptr);
  /// True when a Failed open with this SQLite code means the file cannot be written here (a read-only folder or
  /// file, a full disk, companions that cannot be made) rather than being busy in another process.
  static bool CannotWrite(int code);
  /// Reads an intact file that cannot be written (a read-only folder, a full disk: the companions cannot be made)
  /// into a private in-memory database, leaving the file untouched. Ready with a note in problem when a leftover
  /// write-ahead log could not be read with it.
  static Opened OpenReadOnlyCopy(const std::filesystem::path& file);
  /// Opens a private in-memory database with the preference table.
  static Opened OpenMemory();
};

}  // namespace engine
