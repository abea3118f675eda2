#include "game/GameController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/app/BuildFlags.h"
#include "engine/app/ScriptCommands.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/time/LocalClock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "game/GamePrefs.h"
#include "game/GlobalConfig.h"
#include "game/LevelMap.h"
#include "game/PrefabResources.h"
#include "game/VersionConfig.h"
#include "objects/EdibleObject.h"
#include "scoring/CoinConfig.h"
#include "services/AnalyticsCore.h"
#include "services/AnalyticsCrashData.h"
#include "services/GameSettings.h"
#include "services/NotificationsCore.h"
#include "services/SoundController.h"
#include "services/StoreHelper.h"
#include "services/VibrateController.h"
#include "toolkit/AnimatorWrapper.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/SuperLog.h"
#include "ui/AskNotiPopup.h"
#include "ui/DailyCoinPopup.h"
#include "ui/DebugUtils.h"
#include "ui/GameUI.h"
#include "ui/GameWonBonusUI.h"
#include "ui/GameWonUI.h"
#include "ui/ObjectivePopup.h"
#include "ui/ShopUI.h"
#include "ui/SkipPopup.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"
#include "world/EnvironmentController.h"
#include "world/InputController.h"

namespace {

using QuorvinExtra::ObjectExtensions;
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

// The finger's hold as the input layer reports it; none without an input controller.
bool PlayerHolding() {
  const InputController* input = InputController::Current();
  return input && input->holding();
}

// The popup manager every popup opens through; null without a UI controller or manager.
QuorvinExtra::PopupManager* Popups() {
  UIController* ui = UIController::Current();
  return ui ? ui->popupManager.Get() : nullptr;
}

template <class T>
T* ShowPopup() {
  QuorvinExtra::PopupManager* popups = Popups();
  return popups ? popups->ShowPopup<T>() : nullptr;
}

}  // namespace

void GameController::Awake() {
  SingletonMono::Awake();
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"OnContinuePressed", [this] { OnContinuePressed(); }},
      {"Play:Latest", [this] { Play(PlayType::Latest); }},
      {"Play:Next", [this] { Play(PlayType::Next); }},
      {"Play:Restart", [this] { Play(PlayType::Restart); }},
      {"Play:Skip", [this] { Play(PlayType::Skip); }},
      {"OnX5CoinAdsWatched", [this] { OnX5CoinAdsWatched(); }},
      {"OnSkipAdsWatched", [this] { OnSkipAdsWatched(); }},
      {"StartShopping", [this] { StartShopping(); }},
      {"StopShopping", [this] { StopShopping(); }},
      {"DebugStack:Gold", [this] { DebugStack(MedalType::Gold); }},
      {"DebugStack:Silver", [this] { DebugStack(MedalType::Silver); }},
      {"DebugStack:Bronze", [this] { DebugStack(MedalType::Bronze); }},
  };
  for (const auto& [name, fn] : commands) {
    engine::ScriptCommands::Register(name, fn);
    scriptCommands_.emplace_back(name);
  }
  // The testers' level picker, one command per catalogue level ("DebugPlay:3" plays the fourth level).
  const GameBook* book = GameBook::Book();
  const int levels = book ? static_cast<int>(book->levels.size()) : 0;
  for (int i = 0; i < levels; ++i) {
    const std::string name = "DebugPlay:" + std::to_string(i);
    engine::ScriptCommands::Register(name, [this, i] { DebugPlay(i); });
    scriptCommands_.push_back(name);
  }
  engine::ScriptCommands::Register("DebugPlayBonus", [this] { DebugPlayBonus(); });
  scriptCommands_.emplace_back("DebugPlayBonus");
  notificationsListener_ =
      QuorvinExtra::GameSettings::NotificationsChanged().Add([this] { OnNotificationSettingsChanged(); });
}

void GameController::OnDestroy() {
  for (const std::string& name : scriptCommands_) engine::ScriptCommands::Unregister(name);
  scriptCommands_.clear();
  QuorvinExtra::GameSettings::NotificationsChanged().Remove(notificationsListener_);
  SingletonMono::OnDestroy();
}

int GameController::DayNumber(const engine::DateTime& now) {
  // The epoch is a midnight, so whole days since it are the difference of the calendar days.
  return static_cast<int>(now.DaysSinceEpoch() - kDailyCoinEpoch.DaysSinceEpoch());
}

void GameController::Start() {
  engine::Engine::Current().targetFrameRate = 60;
  StartGameChecks();
  Play(PlayType::Latest);
  DevCheck();
}

void GameController::StartGameChecks() {
  if (GamePrefs::LastFinishedLevel() >= 0) TryReceiveDailyCoin();
  NotiCheck();
  VersionCheck();
}

DailyCoinPopup* GameController::TryReceiveDailyCoin() {
  const int64_t last = kDailyCoinEpoch.SecondsSinceEpoch() + int64_t{GamePrefs::DailyCoinLastReceived()} * 86400;
  const engine::DateTime now = engine::LocalClock::Now();
  const int64_t spanSeconds = now.SecondsSinceEpoch() - last;
  const int64_t wholeDays = spanSeconds / 86400;  // towards zero, as a time span counts its days
  LogTagged("Days since last DailyCoin: " + std::to_string(wholeDays) + " _ " +
                ShortDouble(static_cast<double>(spanSeconds) / 86400.0),
            "PREGAME", engine::Color::Green());
  if (wholeDays < 1) {
    dailyCoinReceived = -1;
    return nullptr;
  }
  const int amount = GamePrefs::DailyCoin();
  GamePrefs::AddCoin(amount);
  dailyCoinReceived = amount;
  if (!QuorvinExtra::DebugUtils::IsGod()) GamePrefs::SetDailyCoinLastReceived(DayNumber(now));
  LogTagged("Receive DailyCoin: " + std::to_string(amount), "PREGAME", engine::Color::Green());
  DailyCoinPopup* popup = ShowPopup<DailyCoinPopup>();
  if (popup) popup->coin = amount;
  return popup;
}

void GameController::NotiCheck() {
  using QuorvinExtra::NotificationsCore;
  NotificationsCore::ClearAll();
  if (!GamePrefs::AskedNoti()) {
    // Unanswered (no popup to ask with) leaves the question for the next check.
    if (AskNotiPopup* popup = ShowPopup<AskNotiPopup>()) {
      popup->callback = [this](bool b) {
        GamePrefs::SetAskedNoti(true);
        QuorvinExtra::GameSettings::SetSetting(QuorvinExtra::GameSettings::Setting::Notifications, b);
        SuperLog::Log(std::string("Noti settings: ") + (b ? "True" : "False"));
        NotiCheck();
      };
    }
    return;
  }
  if (QuorvinExtra::GameSettings::Notifications()) {
    if (GamePrefs::LastFinishedLevel() >= 0) {
      NotificationsCore::ScheduleDailyCoinNoti(std::nullopt, NotificationsCore::kDailyCoinShiftHours);
    }
    NotificationsCore::ScheduleD3Noti(std::nullopt);
  }
}

void GameController::DevCheck() {
  QuorvinExtra::DebugUtils::ToggleDebugUI(!engine::BuildFlags::IsEditor() && engine::BuildFlags::IsDevelopment());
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
  if (playType == PlayType::Skip) {
    if (LevelRoot* now = activeRoot.Get()) now->FreeStackFromAds();
    if (GameUI* ui = GameUI::Current()) ui->OnSkip();
  }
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
  root->SetupDynamics();
  root->StartPlaying();
  gameState = State::Playing;
  levelStartTime = engine::Time::time();
  if (levelType == LevelType::Bonus) GamePrefs::SetBonusLevelProgress(0);
  if (EnvironmentController* environment = EnvironmentController::Current()) environment->OnGameStart();
  if (TutorialController* tutorial = TutorialController::Current()) tutorial->OnGameStart();
  if (UIController* ui = UIController::Current()) ui->OnGameStart();
  if (GameUI* hud = GameUI::Current()) hud->OnGameStart();
  if (levelType == LevelType::Bonus) {
    GamePrefs::SetLastPlayedBonusLevel(levelIndex);
  } else {
    GamePrefs::SetLastPlayedLevel(levelIndex);
  }
  LogTagged("Play level " + std::to_string(levelIndex + 1) + " - " + std::string(engine::EnumToName(levelType)) +
                " - " + level->assetName(),
            "Game", engine::Color::Blue());
  QuorvinExtra::AnalyticsLevelData data = activeRoot->GetAnalyticsLevelData();
  data.data["start_time"] = levelStartTime;
  QuorvinExtra::AnalyticsCore::LevelStart(data);
}

QuorvinExtra::AnalyticsLevelData GameController::LevelEndData() const {
  const LevelRoot* root = activeRoot.Get();
  QuorvinExtra::AnalyticsLevelData data = root ? root->GetAnalyticsLevelData() : QuorvinExtra::AnalyticsLevelData{};
  data.data["start_time"] = levelStartTime;
  data.data["duration"] = engine::Time::time() - levelStartTime;
  return data;
}

void GameController::OnReachLevel(int level, LevelType type) {
  if (type == LevelType::Bonus) return;
  if (level == 1) {
    if (DailyCoinPopup* popup = TryReceiveDailyCoin()) popup->SetTitle("WELCOME!");
  }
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
    GameWonUI::PreOpenBonusProgress = GamePrefs::BonusLevelProgress();
    // Single precision on purpose: five steps of 1/5 and six of 1/6 reach exactly 1.
    const float progress = GamePrefs::BonusLevelProgress() + 1.0f / step;
    GamePrefs::SetBonusLevelProgress(std::clamp(progress, 0.0f, 1.0f));
  } else if (root) {
    GamePrefs::SetLastFinishedBonusLevel(root->levelIndex);
  }
  CloseCurrentGame();
  GiveWinGameCoins();
  QuorvinExtra::AnalyticsCore::LevelComplete(LevelEndData());
  if (UIController* ui = UIController::Current()) ui->OnGameWon();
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
  if (LevelRoot* root = activeRoot.Get()) root->StopPlaying();
  StopAllRoutines();
  if (TutorialController* tutorial = TutorialController::Current()) tutorial->OnGameClose();
}

void GameController::LoseGame(LoseType) {
  LogTagged("LOST", "Game", engine::Color::Blue());
  CloseCurrentGame();
  QuorvinExtra::AnalyticsCore::LevelFail(LevelEndData());
  if (UIController* ui = UIController::Current()) ui->OnGameLost();
}

void GameController::OnCheerEat(Cheerleader&, EdibleObject& eo) {
  // Coins and coin chests pay by their kind once they are among the level's objects; anything else eaten
  // pays nothing.
  eo.OnEaten();
}

void GameController::OnX5CoinAdsWatched() {
  if (LevelRoot* root = activeRoot.Get()) GamePrefs::AddCoin(4 * root->CalculateLevelCoinReward());
}

void GameController::OnTap() {
  LevelRoot* root = activeRoot.Get();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer || isShopping || isShoppingTransition) return;
  if (TutorialController* tutorial = TutorialController::Current(); tutorial && !tutorial->OnTap()) return;
  if (!root->isReady && !cheer->isReadyToBegin()) return;
  if (!cheer->hasBegun() && root->levelIndex > 0 && !root->hasShownObjective) {
    if (ObjectivePopup* popup = ShowPopup<ObjectivePopup>()) {
      popup->onClose = [r = engine::Ref<LevelRoot>(root)] {
        if (!r) return;
        r->hasShownObjective = true;
        r->OnTap();
      };
      return;
    }
  }
  root->OnTap();
}

bool GameController::IsHolding() const {
  const bool holding = PlayerHolding();
  bool final = holding;
  if (TutorialController* tutorial = TutorialController::Current(); tutorial && tutorial->IsHolding(holding, final)) {
    return final;
  }
  return holding;
}

void GameController::OnCheerCreated(Cheerleader& cheer) {
  if (GameUI* ui = GameUI::Current()) ui->OnCheerCreated(cheer);
}

void GameController::OnCheerBegin(Cheerleader& cheer) {
  if (TutorialController* tutorial = TutorialController::Current()) tutorial->OnCheerBegin();
  if (GameUI* ui = GameUI::Current()) ui->OnCheerBegin(cheer);
  VibrateController::VibrateStart();
  if (SoundController* sound = SoundController::Current()) sound->PlayRun();
}

void GameController::OnCheerStacked(Cheerleader& cheer) {
  QuorvinExtra::AnalyticsCore::OrvantaRunEnd();
  if (TutorialController* tutorial = TutorialController::Current()) tutorial->OnCheerStacked();
  if (GameUI* ui = GameUI::Current()) ui->OnCheerStacked(cheer);
  LevelRoot* root = activeRoot.Get();
  if (root) GamePrefs::SetLastPlayedStacked(root->GetStackedMedals());
  VibrateController::VibrateStack();
  const bool full = root && root->level && root->stackedCount() >= root->level->maxStackCount();
  if (SoundController* sound = SoundController::Current()) sound->PlayStack(full);
}

void GameController::OnCheerCrashed(Cheerleader& cheer) {
  if (gameState != State::Playing) return;
  LevelRoot* root = cheer.levelRoot ? cheer.levelRoot.Get() : activeRoot.Get();
  const int levelIndex = root ? root->levelIndex : 0;
  const CheerRig* rig = cheer.rig.Get();
  QuorvinExtra::AnalyticsCore::OnCrash(QuorvinExtra::AnalyticsCrashData(
      levelIndex, root ? std::max(0, root->userStackedCount()) : 0,
      std::string(engine::EnumToName(rig ? rig->preFallState() : CheerRig::State::Idle)), rig ? rig->flipJumped() : 0,
      rig ? rig->flips() : 0.0f));
  QuorvinExtra::AnalyticsCore::OrvantaRunEnd();
  LoseGame(LoseType::Crash);
  VibrateController::VibrateCrash();
  if (SoundController* sound = SoundController::Current()) sound->PlayCrash();
  // Started after LoseGame, whose CloseCurrentGame stops this controller's routines.
  ObjectExtensions::KLOVWait(*this, kNegativeSoundDelay, true, [] {
    if (SoundController* sound = SoundController::Current()) sound->PlayNegative();
  });
  if (GameUI* ui = GameUI::Current()) ui->OnCheerCrashed(cheer);
  StartRoutine(CrashDecision(levelIndex));
}

engine::Routine GameController::CrashDecision(int levelIndex) {
  co_await engine::Wait::Seconds(kCrashDecisionDelay);
  if (levelIndex <= 0) {
    Play(PlayType::Restart);
    co_return;
  }
  engine::Ref<SkipPopup> popup = ShowPopup<SkipPopup>();
  if (!popup) {
    Play(PlayType::Restart);
    co_return;
  }
  co_await popup->WaitUntilClosed();
  Play(popup && popup->watchedAds ? PlayType::Skip : PlayType::Restart);
}

void GameController::OnContinuePressed() {
  LevelRoot* root = activeRoot.Get();
  // Only while the level runs: a second press after the win would pay the level again.
  if (!root || !root->level || gameState != State::Playing) return;
  if (root->stackedCount() < root->level->maxStackCount()) {
    root->NextRound();
    return;
  }
  WinGame();
  const LevelType type = root->levelType;
  root->DoWinAnimation([self = engine::Ref<GameController>(this), type] {
    if (self) self->ShowWinScreen(type);
  });
}

void GameController::ShowWinScreen(LevelType type) {
  UIController* ui = UIController::Current();
  if (!ui) return;
  if (type == LevelType::Bonus) {
    ui->ShowOnly<GameWonBonusUI>();
  } else {
    ui->ShowOnly<GameWonUI>();
  }
}

void GameController::PlayCheerState(Cheerleader& cheer, const char* state) {
  if (cheer.rig && cheer.rig->anim) cheer.rig->anim->Play(state);
}

void GameController::StartShopping() {
  if (isShopping) return;
  isShopping = true;
  isShoppingTransition = true;
  ObjectExtensions::KLOVWait(*this, kShopTransitionSeconds, true, [this] { isShoppingTransition = false; });
  if (UIController* ui = UIController::Current()) ui->ShowOnly<ShopUI>();
  LevelRoot* root = activeRoot.Get();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer) return;
  engine::Transform& t = cheer->transform();
  engine::Tweens::KillTarget(t);
  engine::Tweens::LocalRotate(t, engine::Vec3(0, kShopTurnYaw, 0), kShopTurnSeconds)
      .OnComplete([this, c = engine::Ref<Cheerleader>(cheer)] {
        if (c) PlayCheerState(*c, "shop");
      });
}

void GameController::StopShopping() {
  if (!isShopping || isShoppingTransition) return;
  isShopping = false;
  isShoppingTransition = true;
  ObjectExtensions::KLOVWait(*this, kShopTransitionSeconds, true, [this] { isShoppingTransition = false; });
  if (UIController* ui = UIController::Current()) ui->ShowOnly<GameUI>();
  // Dressing her and the stack in the chosen content pack waits for the content catalogue.
  LevelRoot* root = activeRoot.Get();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer) return;
  engine::Transform& t = cheer->transform();
  engine::Tweens::KillTarget(t);
  engine::Tweens::LocalRotate(t, engine::Vec3(0), kShopTurnSeconds);
  const engine::Vec3 start = root->map ? root->map->localStart : engine::Vec3(0);
  engine::Tweens::LocalMove(t, start, kShopTurnSeconds);
  PlayCheerState(*cheer, "stand");
}

void GameController::DebugPlay(int lvl) {
  GamePrefs::SetLastPlayedStacked({});
  Play(lvl, LevelType::Normal);
}

void GameController::DebugPlayBonus() {
  GamePrefs::SetLastPlayedStacked({});
  GamePrefs::SetBonusLevelProgress(1);
  Play(PlayType::Next);
}

void GameController::DebugReplay() {
  GamePrefs::SetLastPlayedStacked({});
  if (LevelRoot* root = activeRoot.Get()) root->ManualReplay();
}

void GameController::DebugStack(MedalType medal) {
  LevelRoot* root = activeRoot.Get();
  if (Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr) cheer->DebugStack(medal);
}
