#pragma once
// The preference facade the game reads and writes through. Values go straight to the current profile's store;
// before a store is open (or when it cannot be), writes land in memory so the game keeps running.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine {

/// Static access to the current player's PrefStore. Main thread only.
class PlayerPrefs {
 public:
  /// Opens file as the current store (closing any previous one). Values written to memory before this are
  /// dropped (with a warning) rather than laid over saved progress. If the file cannot be opened at all, the game
  /// goes on in memory and IsOpen() stays false.
  static void Open(const std::filesystem::path& file);
  /// Closes the current store (everything is already on disk) and forgets any in-memory values.
  static void Close();
  /// True while a file store is open.
  static bool IsOpen();

  /// The integer under key, or def when absent or of another kind.
  static int GetInt(std::string_view key, int def = 0);
  /// Stores an integer under key at once.
  static void SetInt(std::string_view key, int value);
  /// The float under key, or def when absent or of another kind.
  static float GetFloat(std::string_view key, float def = 0.0f);
  /// Stores a float under key at once.
  static void SetFloat(std::string_view key, float value);
  /// The text under key, or def when absent or of another kind.
  static std::string GetString(std::string_view key, const std::string& def = "");
  /// Stores a text under key at once.
  static void SetString(std::string_view key, std::string_view value);
  /// True when key holds a value of any kind.
  static bool HasKey(std::string_view key);
  /// Removes key.
  static void DeleteKey(std::string_view key);
  /// Removes every key.
  static void DeleteAll();

  /// The store in use: the open file store, else the in-memory fallback if anything was written; else nullptr.
  static PrefStore* Store();
};

}  // namespace engine
