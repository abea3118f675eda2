#pragma once
// The player's three on/off settings (sound, vibration, notifications), kept in the preference store as
// the integers 1 and 0 under "_Settings_<prefKey>". Reads through the properties are cached per running
// engine; every change empties that setting's cache and tells the part that depends on it.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/core/Event.h"

namespace QuorvinExtra {

class GameSettings {
 public:
  /// The settings; the numbers are stable.
  enum class Setting { Sound = 0, Vibration = 1, Notifications = 2 };

  /// One stored setting.
  struct SettingBase {
    /// Which setting this is.
    Setting target;
    /// The key's suffix ("SOUND").
    std::string prefKey;
    /// Read when nothing is stored.
    bool defaultValue;
    /// Runs after every store (empties the cache, then notifies the listener).
    std::function<void()> onChanged;

    /// The preference key: "_Settings_" + prefKey.
    std::string Key() const { return kKeyPrefix + prefKey; }
  };

  /// Prefix of every settings key in the preference store.
  static constexpr const char* kKeyPrefix = "_Settings_";

  /// Sound on (cached read; default on).
  static bool Sound();
  /// Vibration on (cached read; default on).
  static bool Vibration();
  /// Notifications on (cached read; default on).
  static bool Notifications();

  /// Uncached read from the store: > 0 is on, a missing key is the setting's default; `defaultValue` is
  /// used only when `target` names no setting.
  static bool GetSettingBool(Setting target, bool defaultValue);
  /// Stores 1 or 0 for `target` and runs its change callback (even when the value is unchanged, as the
  /// buttons rely on for their feedback).
  static void SetSetting(Setting target, bool value);
  /// The setting object of `target`, or null.
  static const SettingBase* GetSetting(Setting target);
  /// The three settings: Sound, Vibration, Notifications.
  static const std::array<SettingBase, 3>& settings();

  /// Raised when the notifications setting was stored (the game controller re-runs its notification check).
  /// Per running engine, so listeners of a finished run never fire.
  static engine::Event<>& NotificationsChanged();
  /// Empties the three caches (after the preference store was wiped behind our back).
  static void ClearCache();

 private:
  static bool CachedRead(Setting target);
  static std::optional<bool>* Cache(Setting target);
};

}  // namespace QuorvinExtra

// Data files name the settings ("setting": "Vibration").
BW_ENUM_NAMES(QuorvinExtra::GameSettings::Setting, {QuorvinExtra::GameSettings::Setting::Sound, "Sound"},
              {QuorvinExtra::GameSettings::Setting::Vibration, "Vibration"},
              {QuorvinExtra::GameSettings::Setting::Notifications, "Notifications"});
