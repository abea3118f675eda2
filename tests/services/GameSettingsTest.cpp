// The three player settings: their stored keys and encodings (a format existing installs depend on), the
// per-run cache, and who hears about a change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "services/GameSettings.h"
#include "tests/services/ServicesFixture.h"

namespace services::test {
namespace {

using QuorvinExtra::GameSettings;
using Setting = QuorvinExtra::GameSettings::Setting;
using engine::PlayerPrefs;

class GameSettingsTest : public ServicesFixture {};

TEST_F(GameSettingsTest, SettingsAreStoredUnderTheirFixedKeysAndAllStartOn) {
  const auto& all = GameSettings::settings();
  ASSERT_EQ(all.size(), 3u);
  const struct {
    Setting target;
    const char* key;
  } expected[] = {{Setting::Sound, "_Settings_SOUND"},
                  {Setting::Vibration, "_Settings_VIBRATION"},
                  {Setting::Notifications, "_Settings_NOTIFICATIONS"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].key);
    EXPECT_EQ(all[i].target, expected[i].target);
    EXPECT_EQ(all[i].Key(), expected[i].key);
    // Compares addresses: the lookup must return the entry in the list itself, not a copy.
    EXPECT_EQ(GameSettings::GetSetting(expected[i].target), &all[i]);
    EXPECT_TRUE(all[i].defaultValue);
    EXPECT_TRUE(GameSettings::GetSettingBool(expected[i].target, false));  // the setting's default wins
  }
  // Pins the numbers as well as the keys, so a reordering of the enum fails here even if every key
  // stays right.
  EXPECT_EQ(static_cast<int>(Setting::Sound), 0);
  EXPECT_EQ(static_cast<int>(Setting::Notifications), 2);
  EXPECT_TRUE(GameSettings::Sound());
  EXPECT_TRUE(GameSettings::Vibration());
  EXPECT_TRUE(GameSettings::Notifications());
  EXPECT_FALSE(PlayerPrefs::HasKey("_Settings_SOUND"));  // reading writes nothing
}

TEST_F(GameSettingsTest, StoredIntegersReadAsOnOnlyAboveZero) {
  // The rule is "above zero", not "other than zero": 5 is on, but -1 and -7 are off.
  const struct {
    int stored;
    bool on;
  } cases[] = {{1, true}, {5, true}, {0, false}, {-1, false}, {-7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetInt("_Settings_VIBRATION", c.stored);
    // SetInt goes round GameSettings, so without this Vibration() would serve the value cached in
    // the previous case.
    GameSettings::ClearCache();
    // The fallback is the opposite of the expected answer, so a read that ignored the store and
    // returned the fallback would fail. For a stored 5 it passes false and must get true.
    EXPECT_EQ(GameSettings::GetSettingBool(Setting::Vibration, !c.on), c.on);
    EXPECT_EQ(GameSettings::Vibration(), c.on);
  }
}

TEST_F(GameSettingsTest, StoreWritesOneOrZeroUnderTheKey) {
  GameSettings::SetSetting(Setting::Notifications, false);
  // 99 is neither of the two encodings, so a key that was never written cannot pass for a 0 or a
  // 1.
  EXPECT_EQ(PlayerPrefs::GetInt("_Settings_NOTIFICATIONS", 99), 0);
  EXPECT_FALSE(GameSettings::Notifications());
  GameSettings::SetSetting(Setting::Notifications, true);
  EXPECT_EQ(PlayerPrefs::GetInt("_Settings_NOTIFICATIONS", 99), 1);
  EXPECT_TRUE(GameSettings::Notifications());
  // The other settings are untouched.
  EXPECT_FALSE(PlayerPrefs::HasKey("_Settings_SOUND"));
  EXPECT_FALSE(PlayerPrefs::HasKey("_Settings_VIBRATION"));
}

TEST_F(GameSettingsTest, PropertiesAreCachedUntilTheSettingIsStored) {
  // This first read fills the cache with true. From the next line on the store says 0, so the two
  // ways of reading give different answers until Sound itself is stored.
  EXPECT_TRUE(GameSettings::Sound());
  PlayerPrefs::SetInt("_Settings_SOUND", 0);  // behind the facade's back
  EXPECT_TRUE(GameSettings::Sound()) << "the cached value is served";
  EXPECT_FALSE(GameSettings::GetSettingBool(Setting::Sound, true)) << "the uncached read sees the store";

  GameSettings::SetSetting(Setting::Vibration, false);
  // Still true although the store holds 0: storing Vibration must not drop the cached Sound.
  EXPECT_TRUE(GameSettings::Sound()) << "storing one setting keeps the others' caches";
  GameSettings::SetSetting(Setting::Sound, false);
  EXPECT_FALSE(GameSettings::Sound());
}

TEST_F(GameSettingsTest, WipedStoreReadsDefaultsOnceTheCacheIsCleared) {
  GameSettings::SetSetting(Setting::Sound, false);
  GameSettings::SetSetting(Setting::Notifications, false);
  ASSERT_FALSE(GameSettings::Sound());
  PlayerPrefs::DeleteAll();  // the debug panel's clear-prefs button
  // DeleteAll empties only the store. Without this call Sound() would go on serving the false that
  // was cached just above.
  GameSettings::ClearCache();
  EXPECT_TRUE(GameSettings::Sound());
  EXPECT_TRUE(GameSettings::Notifications());
}

TEST_F(GameSettingsTest, CacheBelongsToOneRun) {
  EXPECT_TRUE(GameSettings::Sound());
  PlayerPrefs::SetInt("_Settings_SOUND", 0);
  // The store is shared but the cache is not: the old run cached true, while the new engine starts
  // without a cached value and reads the stored 0.
  engine::Engine nextRun;  // becomes current: a new launch of the game on the same store
  EXPECT_FALSE(GameSettings::Sound());
}

TEST_F(GameSettingsTest, NotificationListenersHearEveryStoreOfThatSettingOnly) {
  int heard = 0;
  GameSettings::NotificationsChanged().Add([&] {
    ++heard;
    // Listeners read the new value: the cache is emptied before they run.
    EXPECT_EQ(GameSettings::Notifications(), PlayerPrefs::GetInt("_Settings_NOTIFICATIONS", -1) > 0);
  });
  // Fills the cache with true before the first store, so the listener's comparison would fail if
  // it were run with the old value still cached.
  EXPECT_TRUE(GameSettings::Notifications());
  GameSettings::SetSetting(Setting::Sound, false);
  GameSettings::SetSetting(Setting::Vibration, false);
  EXPECT_EQ(heard, 0) << "reads and other settings do not notify";

  GameSettings::SetSetting(Setting::Notifications, false);
  EXPECT_EQ(heard, 1);
  // The permission popup stores its answer even when it equals the current value, and the game controller
  // must run its check again then.
  GameSettings::SetSetting(Setting::Notifications, false);
  EXPECT_EQ(heard, 2);
}

TEST_F(GameSettingsTest, ValueOfAnotherKindReadsAsTheDefaultWithAWarning) {
  // The text "on" is not a number, so it is not taken as true. The answer comes from the setting's
  // own default, which beats the false passed in, and the warning names the key.
  PlayerPrefs::SetString("_Settings_SOUND", "on");
  EXPECT_TRUE(GameSettings::GetSettingBool(Setting::Sound, false));
  EXPECT_TRUE(LogContains("_Settings_SOUND"));
}

TEST_F(GameSettingsTest, ANumberStoredAsTextStillReadsAsThatNumber) {
  PlayerPrefs::SetString("_Settings_SOUND", "0");
  // Text that holds a number is converted, so "0" means off even though both the setting's default
  // and the passed fallback say on. Nothing is logged.
  EXPECT_FALSE(GameSettings::GetSettingBool(Setting::Sound, true));
  EXPECT_FALSE(LogContains("_Settings_SOUND"));
}

TEST_F(GameSettingsTest, UnknownSettingUsesTheCallersDefaultAndStoresNothing) {
  // No entry has this value, so there is neither a key nor a default of its own, and the caller's
  // fallback decides.
  const auto bogus = static_cast<Setting>(7);
  EXPECT_EQ(GameSettings::GetSetting(bogus), nullptr);
  EXPECT_FALSE(GameSettings::GetSettingBool(bogus, false));
  EXPECT_TRUE(GameSettings::GetSettingBool(bogus, true));
  GameSettings::SetSetting(bogus, false);
  // A key built from an empty name would be the bare prefix; the store for an unknown setting must
  // not leave one behind.
  EXPECT_FALSE(PlayerPrefs::HasKey("_Settings_"));
}

}  // namespace
}  // namespace services::test
