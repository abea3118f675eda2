#include "game/GamePrefs.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scoring/CoinConfig.h"

using engine::PlayerPrefs;

namespace {

// A whole piece of text as a decimal 32-bit integer (leading sign allowed, nothing else around it).
bool ParseInt(std::string_view s, int& out) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

bool GamePrefs::PrefsGetBool(std::string_view key, bool defaultValue) {
  std::string text = PlayerPrefs::GetString(key, defaultValue ? "1" : "0");
  int value = 0;
  if (!ParseInt(text, value)) {
    // Only "1" and "0" are ever written; anything else is damage, read as the default instead of failing.
    engine::Log::Warning("GamePrefs: '" + std::string(key) + "' holds '" + text + "', not 0 or 1; reading it as " +
                         (defaultValue ? "true" : "false"));
    return defaultValue;
  }
  return value > 0;
}

void GamePrefs::PrefsSetBool(std::string_view key, bool value) { PlayerPrefs::SetString(key, value ? "1" : "0"); }

std::string GamePrefs::LastOpenAppVersion() { return PlayerPrefs::GetString(kLastOpenAppVersion, "0.0"); }
void GamePrefs::SetLastOpenAppVersion(const std::string& v) { PlayerPrefs::SetString(kLastOpenAppVersion, v); }
bool GamePrefs::UserRated() { return PrefsGetBool(kUserRated, false); }
void GamePrefs::SetUserRated(bool v) { PrefsSetBool(kUserRated, v); }
bool GamePrefs::AskedNoti() { return PrefsGetBool(kAskedNoti, false); }
void GamePrefs::SetAskedNoti(bool v) { PrefsSetBool(kAskedNoti, v); }
int GamePrefs::LastPlayedLevel() { return PlayerPrefs::GetInt(kLastPlayedLevel, 0); }
void GamePrefs::SetLastPlayedLevel(int v) { PlayerPrefs::SetInt(kLastPlayedLevel, std::max(0, v)); }
int GamePrefs::LastFinishedLevel() { return PlayerPrefs::GetInt(kLastFinishedLevel, -1); }
void GamePrefs::SetLastFinishedLevel(int v) { PlayerPrefs::SetInt(kLastFinishedLevel, v); }
int GamePrefs::LastPlayedBonusLevel() { return PlayerPrefs::GetInt(kLastPlayedBonusLevel, 0); }
void GamePrefs::SetLastPlayedBonusLevel(int v) { PlayerPrefs::SetInt(kLastPlayedBonusLevel, std::max(0, v)); }
int GamePrefs::LastFinishedBonusLevel() { return PlayerPrefs::GetInt(kLastFinishedBonusLevel, -1); }
void GamePrefs::SetLastFinishedBonusLevel(int v) { PlayerPrefs::SetInt(kLastFinishedBonusLevel, v); }
int GamePrefs::Coin() { return PlayerPrefs::GetInt(kCoin, 0); }
void GamePrefs::SetCoin(int v) { PlayerPrefs::SetInt(kCoin, v); }

int GamePrefs::DailyCoin() {
  const CoinConfig* config = CoinConfig::Instance();
  int floor = config ? config->startDailyCoin : CoinConfig().startDailyCoin;
  return std::max(floor, PlayerPrefs::GetInt(kDailyCoin, 0));
}
void GamePrefs::SetDailyCoin(int v) { PlayerPrefs::SetInt(kDailyCoin, v); }
int GamePrefs::DailyCoinLastReceived() { return PlayerPrefs::GetInt(kDailyCoinLastReceived, 0); }
void GamePrefs::SetDailyCoinLastReceived(int v) { PlayerPrefs::SetInt(kDailyCoinLastReceived, v); }
std::vector<MedalType> GamePrefs::LastPlayedStacked() {
  return DecodeStacked(PlayerPrefs::GetString(kLastPlayedStacked, ""));
}
void GamePrefs::SetLastPlayedStacked(const std::vector<MedalType>& m) {
  PlayerPrefs::SetString(kLastPlayedStacked, EncodeStacked(m));
}
int GamePrefs::ChestKeys() { return PlayerPrefs::GetInt(kChestKeys, 0); }
void GamePrefs::SetChestKeys(int v) { PlayerPrefs::SetInt(kChestKeys, v); }
float GamePrefs::BonusLevelProgress() { return PlayerPrefs::GetFloat(kBonusLevelProgress, 0.0f); }
void GamePrefs::SetBonusLevelProgress(float v) { PlayerPrefs::SetFloat(kBonusLevelProgress, v); }

void GamePrefs::AddCoin(int coinAmount) {
  if (coinAmount >= 0) SetCoin(Coin() + coinAmount);
}

void GamePrefs::SpendCoin(int coinAmount) {
  int coin = Coin();
  if (coinAmount >= 0 && coin >= coinAmount) SetCoin(coin - coinAmount);
}

std::string GamePrefs::EncodeStacked(const std::vector<MedalType>& medals) {
  std::string out;
  for (size_t i = 0; i < medals.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(static_cast<int>(medals[i]));
  }
  return out;
}

std::vector<MedalType> GamePrefs::DecodeStacked(std::string_view text) {
  std::vector<MedalType> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int v = 0;
    if (ParseInt(piece, v)) out.push_back(static_cast<MedalType>(v));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}
