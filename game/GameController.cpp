#include "game/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/BuildFlags.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "game/GamePrefs.h"
#include "game/GlobalConfig.h"
#include "game/PrefabResources.h"
#include "game/VersionConfig.h"
#include "scoring/CoinConfig.h"
#include "services/StoreHelper.h"
#include "toolkit/SuperLog.h"
#include "world/EnvironmentController.h"

namespace {

using QuorvinExtra::SuperLog;

const engine::DateTime kDailyCoinEpoch{2019, 1, 1, 0, 0, 0};

void LogTagged(const std::string& text, const char* tag, engine::Color color) {
  SuperLog::Log(text, nullptr, tag, color);
}

std::string ShortDouble(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

int GameController::DayNumber(const engine::DateTime& now) {
  // The epoch is a midnight, so whole days since it are the difference of the calendar days.
  return static_cast<int>(now.DaysSinceEpoch() - kDailyCoinEpoch.DaysSinceEpoch());
}

void GameController::Start() {
  engine::Engine::Current().targetFrameRate = 60;
  StartGameChecks();
  Play(PlayType::Latest);
}

void GameController::StartGameChecks() {
  if (GamePrefs::LastFinishedLevel() >= 0) TryReceiveDailyCoin();
  VersionCheck();
}

bool GameController::TryReceiveDailyCoin() {
  const int64_t last = kDailyCoinEpoch.SecondsSinceEpoch() + int64_t{GamePrefs::DailyCoinLastReceived()} * 86400;
  const engine::DateTime now = engine::LocalClock::Now();
  const int64_t spanSeconds = now.SecondsSinceEpoch() - last;
  const int64_t wholeDays = spanSeconds / 86400;  // towards zero, as a time span counts its days
  LogTagged("Days since last DailyCoin: " + std::to_string(wholeDays) + " _ " +
                ShortDouble(static_cast<double>(spanSeconds) / 86400.0),
            "PREGAME", engine::Color::Green());
  if (wholeDays < 1) {
    dailyCoinReceived = -1;
    return false;
  }
  const int amount = GamePrefs::DailyCoin();
  GamePrefs::AddCoin(amount);
  dailyCoinReceived = amount;
  GamePrefs::SetDailyCoinLastReceived(DayNumber(now));
  LogTagged("Receive DailyCoin: " + std::to_string(amount), "PREGAME", engine::Color::Green());
  return true;
}

void GameController::VersionCheck() {
  const std::string current = engine::BuildFlags::Version();
  const std::string lastOpen = GamePrefs::LastOpenAppVersion();
  if (current == lastOpen) return;
  if (const VersionConfig* config = VersionConfig::Instance()) {
    if (const VersionConfig::Levels* entry = config->LastBiggerThan(lastOpen)) {
      const int n = entry->totalLevels;
      LogTagged("New version detected. Capping last finished and last played level. " +
                    std::to_string(GamePrefs::LastFinishedLevel()) + "_" +
                    std::to_string(GamePrefs::LastPlayedLevel()) + " -> " + std::to_string(n),
                "CHECK", engine::Color::Magenta());
      GamePrefs::SetLastFinishedLevel(std::min(GamePrefs::LastFinishedLevel(), n - 1));
      GamePrefs::SetLastPlayedLevel(std::min(GamePrefs::LastPlayedLevel(), n));
    }
  }
  GamePrefs::SetLastOpenAppVersion(current);
}

void GameController::Play(PlayType playType) {
  LevelRoot* root = activeRoot.Get();
  const bool bonus =
      (playType == PlayType::Latest || playType == PlayType::Next) && GamePrefs::BonusLevelProgress() >= 1.0f;
  int index = 0;
  if (bonus) {
    index =
        root && root->levelType == LevelType::Bonus ? root->levelIndex + 1 : GamePrefs::LastFinishedBonusLevel() + 1;
  } else {
    const int base = root && root->levelType == LevelType::Normal ? root->levelIndex : GamePrefs::LastFinishedLevel();
    index = playType == PlayType::Latest || playType == PlayType::Next ? base + 1 : base;
  }
  const LevelType type = bonus ? LevelType::Bonus : LevelType::Normal;
  Play(index, type);
  if (playType == PlayType::Next) {
    GamePrefs::SetLastPlayedStacked({});
    OnReachLevel(index, type);
  }
}

void GameController::Play(int levelIndex, LevelType levelType) {
  gameState = State::Init;
  const GameBook* book = GameBook::Book();
  const Level* level = !book                           ? nullptr
                       : levelType == LevelType::Bonus ? book->GetBonusLevel(levelIndex)
                                                       : book->GetLevel(levelIndex);
  if (!level) {
    engine::Log::Error("LEVEL IS NULL. Skipping...");
    return;
  }
  if (LevelRoot* old = activeRoot.Get()) engine::DestroyImmediate(&old->gameObject());
  const PrefabResources* prefabs = PrefabResources::Instance();
  engine::GameObject* rootObject = prefabs ? engine::Instantiate(prefabs->levelRootPrefab) : nullptr;
  LevelRoot* root = rootObject ? rootObject->GetComponent<LevelRoot>() : nullptr;
  if (!root) {
    engine::Log::Error("GameController: the level-root template is missing or has no LevelRoot; level not started");
    if (rootObject) engine::DestroyImmediate(rootObject);
    return;
  }
  activeRoot = root;
  root->SetupLevel(levelIndex, level, levelType);
  gameState = State::Playing;
  levelStartTime = engine::Time::time();
  if (levelType == LevelType::Bonus) GamePrefs::SetBonusLevelProgress(0);
  if (EnvironmentController* environment = EnvironmentController::Current()) environment->OnGameStart();
  if (levelType == LevelType::Bonus) {
    GamePrefs::SetLastPlayedBonusLevel(levelIndex);
  } else {
    GamePrefs::SetLastPlayedLevel(levelIndex);
  }
  LogTagged("Play level " + std::to_string(levelIndex + 1) + " - " + std::string(engine::EnumToName(levelType)) +
                " - " + level->assetName(),
            "Game", engine::Color::Blue());
}

void GameController::OnReachLevel(int level, LevelType type) {
  if (type == LevelType::Bonus) return;
  if (level == 1) TryReceiveDailyCoin();
  const GlobalConfig* global = GlobalConfig::Instance();
  if (!GamePrefs::UserRated() && global &&
      std::find(global->rateLevels.begin(), global->rateLevels.end(), level + 1) != global->rateLevels.end()) {
    LogTagged("Show rate", "Game", engine::Color::Blue());
    QuorvinExtra::StoreHelper::ShowRatePopup();
  }
}

void GameController::WinGame() {
  LogTagged("FINISH", "Game", engine::Color::Blue());
  GamePrefs::SetLastPlayedStacked({});
  LevelRoot* root = activeRoot.Get();
  if (root && root->levelType == LevelType::Normal) {
    GamePrefs::SetLastFinishedLevel(root->levelIndex);
    const GameConfig* config = GameConfig::Instance();
    const GameConfig defaults;
    const GameConfig& c = config ? *config : defaults;
    const float step = GamePrefs::LastFinishedBonusLevel() < 0 ? c.bonusStartLevel : c.bonusIntervalLevel;
    // Single precision on purpose: five steps of 1/5 and six of 1/6 reach exactly 1.
    const float progress = GamePrefs::BonusLevelProgress() + 1.0f / step;
    GamePrefs::SetBonusLevelProgress(std::clamp(progress, 0.0f, 1.0f));
  } else if (root) {
    GamePrefs::SetLastFinishedBonusLevel(root->levelIndex);
  }
  CloseCurrentGame();
  GiveWinGameCoins();
}

int GameController::GiveWinGameCoins() {
  LevelRoot* root = activeRoot.Get();
  if (!root) return 0;
  const int amount = root->CalculateLevelCoinReward();
  GamePrefs::AddCoin(amount);
  if (const CoinConfig* coins = CoinConfig::Instance()) {
    GamePrefs::SetDailyCoin(GamePrefs::DailyCoin() +
                            coins->CalculateDailyCoinAdd(amount, root->levelIndex, root->levelType));
  }
  return amount;
}

void GameController::CloseCurrentGame() {
  gameState = State::Ended;
  if (LevelRoot* root = activeRoot.Get()) root->isReady = false;
  StopAllRoutines();
}

void GameController::OnX5CoinAdsWatched() {
  if (LevelRoot* root = activeRoot.Get()) GamePrefs::AddCoin(4 * root->CalculateLevelCoinReward());
}
