#pragma once
// The player's progress, read and written straight through the preference store under fixed keys (no
// cache, no save step). The keys and encodings are the stored format: existing progress depends on them.

#include <string>
#include <string_view>
#include <vector>

#include "scoring/MedalType.h"

class GamePrefs {
 public:
  static constexpr const char* kLastOpenAppVersion = "APP_LAST_OPEN_VERSION";
  static constexpr const char* kUserRated = "USER_RATED";
  static constexpr const char* kAskedNoti = "ASKED_NOTI";
  static constexpr const char* kLastPlayedLevel = "LEVEL_LAST_PLAYED";
  static constexpr const char* kLastFinishedLevel = "LEVEL_LAST_FINISHED";
  static constexpr const char* kLastPlayedBonusLevel = "BONUS_LEVEL_LAST_PLAYED";
  static constexpr const char* kLastFinishedBonusLevel = "BONUS_LEVEL_LAST_FINISHED";
  static constexpr const char* kCoin = "COIN";
  static constexpr const char* kDailyCoin = "DAILY_COIN";
  static constexpr const char* kDailyCoinLastReceived = "DAILY_COIN_LAST_RECEIVED";
  static constexpr const char* kLastPlayedStacked = "LEVEL_STACKED";
  static constexpr const char* kChestKeys = "PROGRESS_CHEST_KEYS";
  static constexpr const char* kChestKeysLastGot = "PROGRESS_CHEST_KEYS_LAST_GOT";  // declared, never used
  static constexpr const char* kBonusLevelProgress = "PROGRESS_BONUS_LEVEL";

  // What stored values can mean. A value read outside its range is damage: it is brought to the nearest value
  // inside with one warning naming the key, and writes are held to the same ranges.
  /// Highest level index (normal or bonus); leaves room for the next index and for the zone count.
  static constexpr int kMaxLevelIndex = 1'000'000'000;
  /// Highest coin balance (and daily gift); sums saturate here, well below the integer limit.
  static constexpr int kMaxCoin = 1'000'000'000;
  /// Highest day number of the daily gift: 31 December 9999.
  static constexpr int kMaxDayNumber = 2'914'999;
  /// Most chest keys held.
  static constexpr int kMaxChestKeys = 3;
  /// Most medals a stack checkpoint can list.
  static constexpr size_t kMaxStacked = 256;

  /// Reads a boolean stored as the text "1" or "0": true when it parses to a number above zero.
  static bool PrefsGetBool(std::string_view key, bool defaultValue);
  /// Stores "1" or "0".
  static void PrefsSetBool(std::string_view key, bool value);

  /// Application version seen at the last start with a changed version ("0.0" when never written).
  static std::string LastOpenAppVersion();
  static void SetLastOpenAppVersion(const std::string& v);
  /// The rating prompt was answered yes.
  static bool UserRated();
  static void SetUserRated(bool v);
  /// The notification-permission popup was answered.
  static bool AskedNoti();
  static void SetAskedNoti(bool v);
  /// 0-based index of the last normal level started (stored as max(0, v)).
  static int LastPlayedLevel();
  static void SetLastPlayedLevel(int v);
  /// 0-based index of the last normal level won; -1 = none.
  static int LastFinishedLevel();
  static void SetLastFinishedLevel(int v);
  /// 0-based index of the last bonus level started (stored as max(0, v)).
  static int LastPlayedBonusLevel();
  static void SetLastPlayedBonusLevel(int v);
  /// 0-based index of the last bonus level won; -1 = none.
  static int LastFinishedBonusLevel();
  static void SetLastFinishedBonusLevel(int v);
  /// Coin balance (changed only through AddCoin and SpendCoin).
  static int Coin();
  /// Size of the next daily coin gift, never below the coin configuration's starting gift.
  static int DailyCoin();
  static void SetDailyCoin(int v);
  /// Day number (whole local days since 2019-01-01) of the last daily gift; 0 when never written.
  static int DailyCoinLastReceived();
  static void SetDailyCoinLastReceived(int v);
  /// Medals of the cheerleaders the player stacked in the level being played, bottom first.
  static std::vector<MedalType> LastPlayedStacked();
  static void SetLastPlayedStacked(const std::vector<MedalType>& medals);
  /// Chest keys held (0 to 3).
  static int ChestKeys();
  static void SetChestKeys(int v);
  /// Progress towards the next bonus level, 0..1.
  static float BonusLevelProgress();
  static void SetBonusLevelProgress(float v);

  /// Adds coins, saturating at kMaxCoin; a negative amount does nothing.
  static void AddCoin(int coinAmount);
  /// Takes coins when the balance suffices; otherwise nothing (callers check Coin first).
  static void SpendCoin(int coinAmount);

  /// The stored text of a medal list: values joined by "," ("1,3,0").
  static std::string EncodeStacked(const std::vector<MedalType>& medals);
  /// The medal list of a stored text; pieces that are not decimal integers are skipped ("1,,x,2" -> 1, 2).
  static std::vector<MedalType> DecodeStacked(std::string_view text);

 private:
  static void SetCoin(int v);
};
