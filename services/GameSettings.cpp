/*
 * Reads and writes the on/off settings in the preference store, with a cache in front of the
 * property reads. SetSetting stores first and then runs the setting's callback, which empties the
 * cache entry and tells the dependent part. The next cached read goes through GetSettingBool and
 * fills the entry again. Cache and event live in an engine service, so without an engine reads go
 * straight to the store.
 */
#include "services/GameSettings.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/SoundController.h"
#include "services/VibrateController.h"

namespace QuorvinExtra {
namespace {

// Caches and listeners belong to one run: a test's fresh engine starts with empty caches, as a fresh
// launch of the game does.
struct SettingsState : engine::EngineService {
  // Indexed by the number of the Setting; an empty optional means not read yet, which differs from
  // a cached false.
  std::array<std::optional<bool>, 3> cache;
  engine::Event<> notificationsChanged;
};

SettingsState* State() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? &engine->Service<SettingsState>() : nullptr;
}

// GetInt's answer for a key of another kind; a genuinely stored INT_MIN is never written by us either.
constexpr int kWrongKind = std::numeric_limits<int>::min();

void Forget(GameSettings::Setting target) {
  if (SettingsState* s = State()) s->cache[static_cast<size_t>(target)].reset();
}

}  // namespace

const std::array<GameSettings::SettingBase, 3>& GameSettings::settings() {
  static const std::array<SettingBase, 3> all = {
      SettingBase{Setting::Sound, "SOUND", true,
                  [] {
                    // The cache is emptied before the listener is told, here and in the callbacks
                    // below; in the other order a listener reading the property could still get
                    // the old value.
                    Forget(Setting::Sound);
                    if (SoundController* sound = SoundController::Current()) sound->OnSoundSettingsChanged();
                  }},
      SettingBase{Setting::Vibration, "VIBRATION", true,
                  [] {
                    Forget(Setting::Vibration);
                    VibrateController::OnVibrationSettingsChanged();
                  }},
      SettingBase{Setting::Notifications, "NOTIFICATIONS", true,
                  [] {
                    Forget(Setting::Notifications);
                    if (SettingsState* s = State()) s->notificationsChanged.Invoke();
                  }},
  };
  return all;
}

const GameSettings::SettingBase* GameSettings::GetSetting(Setting target) {
  for (const SettingBase& s : settings()) {
    if (s.target == target) return &s;
  }
  return nullptr;
}

bool GameSettings::GetSettingBool(Setting target, bool defaultValue) {
  const SettingBase* s = GetSetting(target);
  if (!s) return defaultValue;
  const std::string key = s->Key();
  // A missing key gives the default from the table, not the caller's defaultValue, so Sound reads
  // as on even when false is passed.
  if (!engine::PlayerPrefs::HasKey(key)) return s->defaultValue;
  const int stored = engine::PlayerPrefs::GetInt(key, kWrongKind);
  if (stored == kWrongKind) {
    // Only a damaged or hand-edited store holds a text or float here; the default is the safe reading.
    engine::Log::Warning("GameSettings: '" + key + "' is not stored as an integer; reading the default");
    return s->defaultValue;
  }
  // A stored 1 is on, while 0 and negative numbers are off.
  return stored > 0;
}

void GameSettings::SetSetting(Setting target, bool value) {
  const SettingBase* s = GetSetting(target);
  if (!s) return;
  // The store comes before the callback, since whoever the callback notifies may read the setting
  // at once.
  engine::PlayerPrefs::SetInt(s->Key(), value ? 1 : 0);
  if (s->onChanged) s->onChanged();
}

std::optional<bool>* GameSettings::Cache(Setting target) {
  const auto index = static_cast<size_t>(target);
  SettingsState* s = State();
  // The bounds check also covers a negative number cast to Setting, which turns into a huge size_t
  // and gives null.
  return s && index < s->cache.size() ? &s->cache[index] : nullptr;
}

bool GameSettings::CachedRead(Setting target) {
  std::optional<bool>* cache = Cache(target);
  if (cache && cache->has_value()) return **cache;
  // The true counts only for a target outside the table; the listed settings bring their own
  // default.
  const bool value = GetSettingBool(target, true);
  if (cache) *cache = value;
  return value;
}

bool GameSettings::Sound() { return CachedRead(Setting::Sound); }
bool GameSettings::Vibration() { return CachedRead(Setting::Vibration); }
bool GameSettings::Notifications() { return CachedRead(Setting::Notifications); }

engine::Event<>& GameSettings::NotificationsChanged() {
  // Returns a reference, so unlike State() it has no null answer and needs a running engine.
  return engine::Engine::Current().Service<SettingsState>().notificationsChanged;
}

void GameSettings::ClearCache() {
  // Empties the entries without running any change callback, so dependent parts are not told.
  if (SettingsState* s = State()) s->cache = {};
}

}  // namespace QuorvinExtra
