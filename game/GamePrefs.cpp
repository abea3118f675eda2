/*
 * Turns what the preference store holds into values inside known ranges. Integer reads pass
 * through ReadClamped, while the medal list and the bonus progress do their own repair; these
 * paths report damage through WarnOnce. A repaired value is only returned, not written back, so
 * the store keeps the damaged one until a setter replaces it. AddCoin and SpendCoin therefore
 * start from the repaired balance and store a valid result.
 */
#include "game/GamePrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "scoring/CoinConfig.h"

using engine::PlayerPrefs;

namespace {

// A whole piece of text as a decimal 32-bit integer (leading sign allowed, nothing else around it).
bool ParseInt(std::string_view s, int& out) {
  // from_chars takes a leading minus but not a plus, so the plus is dropped first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Reaching the end rejects trailing text such as "12x", and the error code rejects numbers
  // beyond an int such as "2147483648".
  return ec == std::errc() && end == s.data() + s.size();
}

// What was already reported, per key, for this run (a fresh engine starts over, as a fresh launch does): the HUD
// reads some values every frame, and one line per damaged value is enough.
struct ReportedValues : engine::EngineService {
  // Maps a key to the stored text last reported for it; std::less<> lets WarnOnce look it up by
  // string_view without building a string.
  std::map<std::string, std::string, std::less<>> byKey;
};

// Warns again when the stored value differs from the last one reported for the key: 7, 7, 9, 7
// gives three warnings, since only the latest value is remembered.
void WarnOnce(std::string_view key, const std::string& stored, const std::string& message) {
  static std::map<std::string, std::string, std::less<>> withoutEngine;
  engine::Engine* engine = engine::Engine::TryCurrent();
  auto& reported = engine ? engine->Service<ReportedValues>().byKey : withoutEngine;
  auto it = reported.find(key);
  if (it != reported.end() && it->second == stored) return;
  reported[std::string(key)] = stored;
  engine::Log::Warning("GamePrefs: '" + std::string(key) + "' holds " + message);
}

// A stored integer brought into [min, max]: a value outside is damage (a hand edit, another tool, an old bug), and
// the game goes on with the nearest value it can mean.
int ReadClamped(std::string_view key, int def, int min, int max, const char* meaning) {
  // A key never written yields def, which has to lie within [min, max], or a fresh start would be
  // reported as damage.
  const int stored = PlayerPrefs::GetInt(key, def);
  if (stored >= min && stored <= max) return stored;
  const int used = std::clamp(stored, min, max);
  WarnOnce(key, std::to_string(stored),
           std::to_string(stored) + ", which is no " + meaning + " (" + std::to_string(min) + " to " +
               std::to_string(max) + "); using " + std::to_string(used));
  return used;
}

// A balance of 1,000,000,000 plus the largest int makes 3,147,483,647, which no int can hold, so
// the value is limited in 64 bits first. With int bounds, the cast then loses nothing.
int Clamp64(int64_t value, int min, int max) { return static_cast<int>(std::clamp<int64_t>(value, min, max)); }

}  // namespace

bool GamePrefs::PrefsGetBool(std::string_view key, bool defaultValue) {
  // The default goes in as text, so a key never written takes the same parsing path as a stored
  // one.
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
int GamePrefs::LastPlayedLevel() { return ReadClamped(kLastPlayedLevel, 0, 0, kMaxLevelIndex, "level index"); }
void GamePrefs::SetLastPlayedLevel(int v) { PlayerPrefs::SetInt(kLastPlayedLevel, std::clamp(v, 0, kMaxLevelIndex)); }
int GamePrefs::LastFinishedLevel() {
  // -1 keeps "nothing won yet" apart from having won level 0, so the range starts one lower than
  // that of LastPlayedLevel.
  return ReadClamped(kLastFinishedLevel, -1, -1, kMaxLevelIndex, "finished level index");
}
void GamePrefs::SetLastFinishedLevel(int v) {
  PlayerPrefs::SetInt(kLastFinishedLevel, std::clamp(v, -1, kMaxLevelIndex));
}
int GamePrefs::LastPlayedBonusLevel() {
  return ReadClamped(kLastPlayedBonusLevel, 0, 0, kMaxLevelIndex, "bonus level index");
}
void GamePrefs::SetLastPlayedBonusLevel(int v) {
  PlayerPrefs::SetInt(kLastPlayedBonusLevel, std::clamp(v, 0, kMaxLevelIndex));
}
int GamePrefs::LastFinishedBonusLevel() {
  return ReadClamped(kLastFinishedBonusLevel, -1, -1, kMaxLevelIndex, "finished bonus level index");
}
void GamePrefs::SetLastFinishedBonusLevel(int v) {
  PlayerPrefs::SetInt(kLastFinishedBonusLevel, std::clamp(v, -1, kMaxLevelIndex));
}
int GamePrefs::Coin() { return ReadClamped(kCoin, 0, 0, kMaxCoin, "coin balance"); }
void GamePrefs::SetCoin(int v) { PlayerPrefs::SetInt(kCoin, std::clamp(v, 0, kMaxCoin)); }

int GamePrefs::DailyCoin() {
  const CoinConfig* config = CoinConfig::Instance();
  int floor = config ? config->startDailyCoin : CoinConfig().startDailyCoin;
  // Anything below the floor reads as the floor by design; only a gift beyond any balance is damage.
  return std::max(floor, ReadClamped(kDailyCoin, 0, std::numeric_limits<int>::min(), kMaxCoin, "daily gift"));
}
// No lower bound is needed here because DailyCoin raises small values on reading: with a floor of
// 50, a stored 20 reads as 50.
void GamePrefs::SetDailyCoin(int v) { PlayerPrefs::SetInt(kDailyCoin, std::min(v, kMaxCoin)); }
int GamePrefs::DailyCoinLastReceived() {
  return ReadClamped(kDailyCoinLastReceived, 0, 0, kMaxDayNumber, "day number");
}
void GamePrefs::SetDailyCoinLastReceived(int v) {
  PlayerPrefs::SetInt(kDailyCoinLastReceived, std::clamp(v, 0, kMaxDayNumber));
}
std::vector<MedalType> GamePrefs::LastPlayedStacked() {
  const std::string text = PlayerPrefs::GetString(kLastPlayedStacked, "");
  std::vector<MedalType> medals = DecodeStacked(text);
  std::string problem;
  if (medals.size() > kMaxStacked) {
    medals.resize(kMaxStacked);
    problem = "more medals than any stack holds; using the first " + std::to_string(kMaxStacked);
  }
  for (MedalType& medal : medals) {
    const int value = static_cast<int>(medal);
    if (value >= static_cast<int>(MedalType::None) && value <= static_cast<int>(MedalType::Gold)) continue;
    // The text "1,7,-2" becomes 1, 3, 0, with a single warning for the whole list.
    medal = value < 0 ? MedalType::None : MedalType::Gold;
    if (problem.empty()) problem = "a medal outside 0 (none) to 3 (gold); using the nearest medal";
  }
  if (!problem.empty()) {
    // The log gets a shortened text, but WarnOnce compares the full one, so two long lists that
    // begin alike count as different values.
    constexpr size_t kShown = 60;
    const std::string shown = text.size() > kShown ? text.substr(0, kShown) + "..." : text;
    WarnOnce(kLastPlayedStacked, text, "\"" + shown + "\", " + problem);
  }
  return medals;
}
void GamePrefs::SetLastPlayedStacked(const std::vector<MedalType>& m) {
  PlayerPrefs::SetString(kLastPlayedStacked, EncodeStacked(m));
}
int GamePrefs::ChestKeys() { return ReadClamped(kChestKeys, 0, 0, kMaxChestKeys, "count of chest keys"); }
void GamePrefs::SetChestKeys(int v) { PlayerPrefs::SetInt(kChestKeys, std::clamp(v, 0, kMaxChestKeys)); }
float GamePrefs::BonusLevelProgress() {
  const float stored = PlayerPrefs::GetFloat(kBonusLevelProgress, 0.0f);
  if (stored >= 0.0f && stored <= 1.0f) return stored;
  // NaN fails both comparisons above and so arrives here; std::clamp would hand it back unchanged,
  // hence the separate test.
  const float used = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
  char text[64];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(stored));
  WarnOnce(kBonusLevelProgress, text,
           std::string(text) + ", which is no bonus progress (0 to 1); using " + (used > 0 ? "1" : "0"));
  return used;
}
void GamePrefs::SetBonusLevelProgress(float v) {
  PlayerPrefs::SetFloat(kBonusLevelProgress, std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f));
}

void GamePrefs::AddCoin(int coinAmount) {
  // Saturates: a rich player stays rich instead of wrapping round to a debt.
  if (coinAmount >= 0) SetCoin(Clamp64(int64_t{Coin()} + coinAmount, 0, kMaxCoin));
}

void GamePrefs::SpendCoin(int coinAmount) {
  int coin = Coin();
  // A price above the balance changes nothing, and the caller is not told. The check also keeps
  // the difference from going negative.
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
  // With <=, start may equal the size, as after the comma in "1,"; the last piece is then empty
  // and gets skipped.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view piece =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    int v = 0;
    // An integer that is no medal is accepted here, because LastPlayedStacked does the range
    // repair. One too large for an int is dropped, not limited.
    if (ParseInt(piece, v)) out.push_back(static_cast<MedalType>(v));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}
