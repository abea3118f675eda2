#include "engine/prefs/PlayerPrefs.h"

#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FacadeState {
  std::unique_ptr<PrefStore> file;
  // Holds writes made while no file is open, so a read after a write still agrees with it.
  std::unique_ptr<PrefStore> memory;
  bool warned = false;
};

FacadeState& State() {
  static FacadeState state;
  return state;
}

// Using the preferences before a profile is open is a start-up ordering slip: say so once, not every frame.
void WarnOnce() {
  FacadeState& state = State();
  if (state.warned) return;
  state.warned = true;
  Log::Warning("PlayerPrefs: no preference store is open; values are kept in memory and lost at exit");
}

// Reads and deletes need no fallback store: with nothing written there is nothing to find or remove.
PrefStore* Existing() {
  FacadeState& state = State();
  if (state.file) return state.file.get();
  WarnOnce();
  return state.memory.get();
}

PrefStore* ForWriting() {
  FacadeState& state = State();
  if (state.file) return state.file.get();
  WarnOnce();
  if (!state.memory) state.memory = PrefStore::OpenInMemory();
  return state.memory.get();
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
  FacadeState& state = State();
  state.file.reset();
  std::unique_ptr<PrefStore> opened = PrefStore::Open(file);
  if (!opened) {
    Log::Error("PlayerPrefs: playing on without saving; progress is kept in memory only");
    state.warned = true;  // that was the warning
    return;
  }
  if (state.memory) {
    const size_t dropped = state.memory->All().size();
    if (dropped > 0) {
      Log::Warning("PlayerPrefs: dropped " + std::to_string(dropped) + " value(s) written before the store was opened");
    }
  }
  state.file = std::move(opened);
  state.memory.reset();
  state.warned = false;
}

void PlayerPrefs::Close() {
  FacadeState& state = State();
  state.file.reset();
  state.memory.reset();
  state.warned = false;
}

bool PlayerPrefs::IsOpen() { return State().file != nullptr; }

int PlayerPrefs::GetInt(std::string_view key, int def) {
  const PrefStore* store = Existing();
  return store ? store->GetInt(key, def) : def;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  if (PrefStore* store = ForWriting()) store->SetInt(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
  const PrefStore* store = Existing();
  return store ? store->GetFloat(key, def) : def;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (PrefStore* store = ForWriting()) store->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
  const PrefStore* store = Existing();
  return store ? store->GetString(key, def) : def;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  if (PrefStore* store = ForWriting()) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  const PrefStore* store = Existing();
  return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  if (PrefStore* store = Existing()) store->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  if (PrefStore* store = Existing()) store->DeleteAll();
}

PrefStore* PlayerPrefs::Store() {
  FacadeState& state = State();
  return state.file ? state.file.get() : state.memory.get();
}

}  // namespace engine
