/*
 * Drives a level from choice to outcome. Play picks an index, replaces the live root and enters
 * Playing; the subscribed level events then pay pickups, save the stack checkpoint or turn a crash
 * into a loss. Both outcomes pass through CloseCurrentGame, which ends the state and stops the
 * owner's routines, so follow-ups such as CrashDecision must be started after it. Progress and
 * coins live in GamePrefs, and other parts of the game hear about each step through GameEvents.
 */
#include "game/PlayFlow.h"

#include <algorithm>

#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "game/GameBook.h"
#include "game/GameConfig.h"
#include "game/GameEvents.h"
#include "game/GamePrefs.h"
#include "game/GlobalConfig.h"
#include "game/LevelEvents.h"
#include "game/PrefabResources.h"
#include "game/StartChecks.h"
#include "objects/Coin.h"
#include "objects/CoinChest.h"
#include "objects/EdibleObject.h"
#include "scoring/CoinConfig.h"
#include "services/AnalyticsCore.h"
#include "services/AnalyticsCrashData.h"
#include "services/SoundController.h"
#include "services/StoreHelper.h"
#include "services/VibrateController.h"
#include "toolkit/ObjectExtensions.h"
#include "toolkit/SuperLog.h"

namespace {

void LogGame(const std::string& text) { QuorvinExtra::SuperLog::Log(text, nullptr, "Game", engine::Color::Blue()); }

}  // namespace

// A non-empty subs_ marks the flow as listening, so a second call adds no duplicate handlers. The
// handlers capture this, which is why the destructor calls Unlisten.
void PlayFlow::Listen() {
  if (!subs_.empty()) return;
  using engine::Subscribe;
  subs_.push_back(Subscribe(&LevelEvents::cheerCreated, [this](LevelRoot&, Cheerleader& c, bool) { OnCheerCreated(c); }));
  subs_.push_back(Subscribe(&LevelEvents::cheerBegan, [this](LevelRoot&, Cheerleader& c) { OnCheerBegin(c); }));
  subs_.push_back(Subscribe(&LevelEvents::cheerStacked, [this](LevelRoot&, Cheerleader& c) { OnCheerStacked(c); }));
  subs_.push_back(Subscribe(&LevelEvents::cheerLost, [this](LevelRoot&, Cheerleader& c) { OnCheerCrashed(c); }));
  subs_.push_back(Subscribe(&LevelEvents::cheerAte, [this](Cheerleader& c, EdibleObject& eo) { OnCheerEat(c, eo); }));
  LevelEvents::Of().playerHolding = [this] { return IsHolding(); };
}

void PlayFlow::Unlisten() {
  if (subs_.empty()) return;
  subs_.clear();
  // Reached only by a flow that was listening, so one that never called Listen leaves the hold
  // answer alone.
  if (LevelEvents* level = LevelEvents::Find()) level->playerHolding = nullptr;
}

void PlayFlow::Play(PlayType playType) {
  LevelRoot* root = activeRoot_.Get();
  // A full bonus bar diverts only Latest and Next; Restart and Skip never lead to a bonus level.
  const bool bonus =
      (playType == PlayType::Latest || playType == PlayType::Next) && GamePrefs::BonusLevelProgress() >= 1.0f;
  int index = 0;
  if (bonus) {
    index =
        root && root->levelType == LevelType::Bonus ? root->levelIndex + 1 : GamePrefs::LastFinishedBonusLevel() + 1;
  } else {
    // The live normal level is the base, or else the last finished one. With level index 5 live,
    // Next gives 6, while Restart and Skip give 5.
    const int base = root && root->levelType == LevelType::Normal ? root->levelIndex : GamePrefs::LastFinishedLevel();
    index = playType == PlayType::Latest || playType == PlayType::Next ? base + 1 : base;
  }
  const LevelType type = bonus ? LevelType::Bonus : LevelType::Normal;
  Play(index, type);
  if (playType == PlayType::Skip) {
    // Skip replays the same index and then has the new level fill in its stack. The root is
    // fetched again because Play destroyed the one read at the top.
    if (LevelRoot* now = activeRoot_.Get()) now->FreeStackFromAds();
    GameEvents::Of().levelSkipped.Invoke();
  }
  if (playType == PlayType::Next) {
    GamePrefs::SetLastPlayedStacked({});
    OnReachLevel(index, type);
  }
}

// Looks the level up before touching the old root, so an index missing from the catalogue leaves
// the old level in place. The state becomes Playing only after the new root is set up and started.
void PlayFlow::Play(int levelIndex, LevelType levelType) {
  state_ = State::Init;
  const GameBook* book = GameBook::Book();
  const Level* level = !book                           ? nullptr
                       : levelType == LevelType::Bonus ? book->GetBonusLevel(levelIndex)
                                                       : book->GetLevel(levelIndex);
  if (!level) {
    engine::Log::Error("LEVEL IS NULL. Skipping...");
    return;
  }
  if (LevelRoot* old = activeRoot_.Get()) engine::DestroyImmediate(&old->gameObject());
  const PrefabResources* prefabs = PrefabResources::Instance();
  engine::GameObject* rootObject = prefabs ? engine::Instantiate(prefabs->levelRootPrefab) : nullptr;
  LevelRoot* root = rootObject ? rootObject->GetComponent<LevelRoot>() : nullptr;
  if (!root) {
    engine::Log::Error("GameController: the level-root template is missing or has no LevelRoot; level not started");
    if (rootObject) engine::DestroyImmediate(rootObject);
    return;
  }
  // Stored before the setup calls, so handlers that run during them and read activeRoot_ get the
  // new level.
  activeRoot_ = root;
  root->SetupLevel(levelIndex, level, levelType);
  root->SetupDynamics();
  root->StartPlaying();
  state_ = State::Playing;
  levelStartTime_ = engine::Time::time();
  // The bar is emptied when the bonus level starts, not when it is won, so a lost bonus level
  // doesn't leave it full and the next Latest or Next picks a normal level.
  if (levelType == LevelType::Bonus) GamePrefs::SetBonusLevelProgress(0);
  GameEvents::Of().gameStarted.Invoke();
  if (levelType == LevelType::Bonus) {
    GamePrefs::SetLastPlayedBonusLevel(levelIndex);
  } else {
    GamePrefs::SetLastPlayedLevel(levelIndex);
  }
  LogGame("Play level " + std::to_string(levelIndex + 1) + " - " + std::string(engine::EnumToName(levelType)) +
          " - " + level->assetName());
  QuorvinExtra::AnalyticsLevelData data = root->GetAnalyticsLevelData();
  data.data["start_time"] = levelStartTime_;
  QuorvinExtra::AnalyticsCore::LevelStart(data);
}

// Builds on the live root's own record, so it must run before another Play replaces that root.
// Without a root only the start time and duration are filled in here.
QuorvinExtra::AnalyticsLevelData PlayFlow::LevelEndData() const {
  const LevelRoot* root = activeRoot_.Get();
  QuorvinExtra::AnalyticsLevelData data = root ? root->GetAnalyticsLevelData() : QuorvinExtra::AnalyticsLevelData{};
  data.data["start_time"] = levelStartTime_;
  data.data["duration"] = engine::Time::time() - levelStartTime_;
  return data;
}

// The level is a zero-based index: 1 is the second level. The rating list holds one-based numbers,
// so index 4 matches an entry of 5.
void PlayFlow::OnReachLevel(int level, LevelType type) {
  if (type == LevelType::Bonus) return;
  if (level == 1 && checks_.TryReceiveDailyCoin()) {
    if (PlayPrompts* prompts = GameEvents::Of().Prompts()) prompts->SetDailyCoinTitle("WELCOME!");
  }
  const GlobalConfig* global = GlobalConfig::Instance();
  if (!GamePrefs::UserRated() && global &&
      std::find(global->rateLevels.begin(), global->rateLevels.end(), level + 1) != global->rateLevels.end()) {
    LogGame("Show rate");
    QuorvinExtra::StoreHelper::ShowRatePopup();
  }
}

// Saves progress first, then closes the level, pays and reports. Closing stops the root but
// doesn't destroy it, so the coin and analytics steps can still read it. gameWon goes out last,
// when the listeners can already see the new coins and progress.
void PlayFlow::WinGame() {
  LogGame("FINISH");
  GamePrefs::SetLastPlayedStacked({});
  LevelRoot* root = activeRoot_.Get();
  if (root && root->levelType == LevelType::Normal) {
    GamePrefs::SetLastFinishedLevel(root->levelIndex);
    const GameConfig* config = GameConfig::Instance();
    const GameConfig defaults;
    const GameConfig& c = config ? *config : defaults;
    // Until a first bonus level has been finished the bar fills over bonusStartLevel wins,
    // afterwards over bonusIntervalLevel. With a value of 5 each win adds 0.2.
    const float step = GamePrefs::LastFinishedBonusLevel() < 0 ? c.bonusStartLevel : c.bonusIntervalLevel;
    // Sent before the new value is stored, so listeners receive the progress as it stood before
    // this win.
    GameEvents::Of().bonusProgressed.Invoke(GamePrefs::BonusLevelProgress());
    // Single precision on purpose: five steps of 1/5 and six of 1/6 reach exactly 1.
    const float progress = GamePrefs::BonusLevelProgress() + 1.0f / step;
    GamePrefs::SetBonusLevelProgress(std::clamp(progress, 0.0f, 1.0f));
  } else if (root) {
    GamePrefs::SetLastFinishedBonusLevel(root->levelIndex);
  }
  CloseCurrentGame();
  GiveWinGameCoins();
  QuorvinExtra::AnalyticsCore::LevelComplete(LevelEndData());
  GameEvents::Of().gameWon.Invoke();
}

int PlayFlow::GiveWinGameCoins() {
  LevelRoot* root = activeRoot_.Get();
  if (!root) return 0;
  // A zero reward raises no coinsAdded event, but the daily coin is still updated from it.
  const int amount = root->CalculateLevelCoinReward();
  GamePrefs::AddCoin(amount);
  if (amount > 0) GameEvents::Of().coinsAdded.Invoke(amount);
  if (const CoinConfig* coins = CoinConfig::Instance()) {
    GamePrefs::SetDailyCoin(GamePrefs::DailyCoin() +
                            coins->CalculateDailyCoinAdd(amount, root->levelIndex, root->levelType));
  }
  return amount;
}

void PlayFlow::CloseCurrentGame() {
  // Set before StopPlaying, so a crash reported while the level stops is ignored by
  // OnCheerCrashed.
  state_ = State::Ended;
  if (LevelRoot* root = activeRoot_.Get()) root->StopPlaying();
  owner_.StopAllRoutines();
  GameEvents::Of().gameClosed.Invoke();
}

void PlayFlow::LoseGame(LoseType) {
  LogGame("LOST");
  CloseCurrentGame();
  QuorvinExtra::AnalyticsCore::LevelFail(LevelEndData());
  GameEvents::Of().gameLost.Invoke();
}

void PlayFlow::OnCheerEat(Cheerleader&, EdibleObject& eo) {
  // Two limbs can reach one coin in the same step: an edible pays once until it is respawned.
  if (eo.IsEaten()) return;
  const LevelRoot* root = activeRoot_.Get();
  const int levelIndex = root ? root->levelIndex : 0;
  const LevelType levelType = root ? root->levelType : LevelType::Normal;
  const CoinConfig* coins = CoinConfig::Instance();
  auto pay = [](int amount) {
    GamePrefs::AddCoin(amount);
    if (amount > 0) GameEvents::Of().coinsAdded.Invoke(amount);
  };
  SoundController* sound = SoundController::Current();
  if (dynamic_cast<CoinChest*>(&eo)) {
    pay(coins ? coins->CalculateBonusChestCoin(levelIndex) : 0);
    VibrateController::VibrateCoin();
    if (sound) sound->PlayCoinChestEat();
  } else if (const Coin* coin = dynamic_cast<Coin*>(&eo)) {
    if (coin->IsKey()) {
      // Keys stop at kMaxChestKeys, yet the pickup time is renewed even when the count is already
      // full.
      GamePrefs::SetChestKeys(std::min(GamePrefs::kMaxChestKeys, GamePrefs::ChestKeys() + 1));
      lastKeyAcquireTime_ = engine::Time::time();
    } else {
      pay(coins ? coins->CalculateFreeCoin(levelIndex, levelType) : 0);
    }
    VibrateController::VibrateCoin();
    if (sound) sound->PlayCoinEat();
  }
  // Runs for every kind of edible, including those that are neither chest nor coin and pay
  // nothing. It comes last, after the IsEaten test and the payment.
  eo.OnEaten();
}

void PlayFlow::OnX5CoinAdsWatched() {
  LevelRoot* root = activeRoot_.Get();
  if (!root) return;
  // The win has already paid the reward once, so four more make five: a reward of 30 gets 120
  // here, 150 in total. It is calculated again from the live root, so this must run before the
  // next level replaces it.
  const int extra = 4 * root->CalculateLevelCoinReward();
  GamePrefs::AddCoin(extra);
  if (extra > 0) GameEvents::Of().coinsAdded.Invoke(extra);
}

void PlayFlow::OnTap(bool shopBusy) {
  LevelRoot* root = activeRoot_.Get();
  Cheerleader* cheer = root ? root->currentCheerleader.Get() : nullptr;
  if (!cheer || shopBusy) return;
  const GameEvents& events = GameEvents::Of();
  if (!events.TutorialTap()) return;
  // The tap is dropped only when neither the level nor the cheerleader is ready; either one being
  // ready lets it through.
  if (!root->isReady && !cheer->isReadyToBegin()) return;
  if (!cheer->hasBegun() && root->levelIndex > 0 && !root->hasShownObjective) {
    PlayPrompts* prompts = events.Prompts();
    // The first tap on any level but index 0 opens the objective instead of starting the run.
    // Closing it sets the flag and forwards the tap. The Ref covers the level being replaced while
    // the popup is open. If nothing could be shown, the tap goes straight on.
    if (prompts && prompts->ShowObjective([r = engine::Ref<LevelRoot>(root)] {
          if (!r) return;
          r->hasShownObjective = true;
          r->OnTap();
        })) {
      return;
    }
  }
  root->OnTap();
}

bool PlayFlow::IsHolding() const {
  const GameEvents& events = GameEvents::Of();
  const bool holding = events.PlayerHolding();
  // The tutorial's answer wins when it gives one, even if that is false; otherwise the real finger
  // state stands.
  return events.TutorialHold(holding).value_or(holding);
}

void PlayFlow::OnCheerCreated(Cheerleader& cheer) { GameEvents::Of().cheerCreated.Invoke(cheer); }

void PlayFlow::OnCheerBegin(Cheerleader& cheer) {
  GameEvents::Of().cheerBegan.Invoke(cheer);
  VibrateController::VibrateStart();
  if (SoundController* sound = SoundController::Current()) sound->PlayRun();
}

void PlayFlow::OnCheerStacked(Cheerleader& cheer) {
  QuorvinExtra::AnalyticsCore::OrvantaRunEnd();
  GameEvents::Of().cheerStacked.Invoke(cheer);
  LevelRoot* root = activeRoot_.Get();
  // Only a normal level keeps a checkpoint: a bonus level's medals would come back as free members of the
  // next normal level.
  if (root && root->levelType == LevelType::Normal) GamePrefs::SetLastPlayedStacked(root->GetStackedMedals());
  VibrateController::VibrateStack();
  const bool full = root && root->level && root->stackedCount() >= root->level->maxStackCount();
  if (SoundController* sound = SoundController::Current()) sound->PlayStack(full);
}

void PlayFlow::OnCheerCrashed(Cheerleader& cheer) {
  // LoseGame sets Ended, so only the first crash of a level counts, and one after a win is
  // ignored.
  if (state_ != State::Playing) return;
  LevelRoot* root = cheer.levelRoot ? cheer.levelRoot.Get() : activeRoot_.Get();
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
  // Started after LoseGame, whose CloseCurrentGame stops the owner's routines.
  QuorvinExtra::ObjectExtensions::KLOVWait(owner_, kNegativeSoundDelay, true, [] {
    if (SoundController* sound = SoundController::Current()) sound->PlayNegative();
  });
  GameEvents::Of().cheerCrashed.Invoke(cheer);
  owner_.StartRoutine(CrashDecision(levelIndex));
}

// Runs on the owner rather than on the level root, because Play destroys that root. The first
// level restarts without an offer, as does a level for which no popup could be shown.
engine::Routine PlayFlow::CrashDecision(int levelIndex) {
  co_await engine::Wait::Seconds(kCrashDecisionDelay);
  if (levelIndex <= 0) {
    Play(PlayType::Restart);
    co_return;
  }
  PlayPrompts* prompts = GameEvents::Of().Prompts();
  PlayPrompts::SkipOffer offer = prompts ? prompts->OfferSkip() : PlayPrompts::SkipOffer{};
  if (!offer.popup) {
    Play(PlayType::Restart);
    co_return;
  }
  co_await offer.popup->WaitUntilClosed();
  // The popup Ref is tested again after the wait, since the popup may be gone by then; in that
  // case the level restarts.
  Play(offer.popup && offer.watchedAds && offer.watchedAds() ? PlayType::Skip : PlayType::Restart);
}

void PlayFlow::OnContinuePressed() {
  LevelRoot* root = activeRoot_.Get();
  // Only while the level runs: a second press after the win would pay the level again.
  if (!root || !root->level || state_ != State::Playing) return;
  if (root->stackedCount() < root->level->maxStackCount()) {
    root->NextRound();
    return;
  }
  // The win is recorded and paid before the animation starts, so cutting the show short loses no
  // reward. The type is copied for the later callback, which then needs no root, and the owner Ref
  // keeps it from firing after the owner is gone.
  WinGame();
  const LevelType type = root->levelType;
  root->DoWinAnimation([owner = engine::Ref<engine::Component>(&owner_), type] {
    if (!owner) return;
    GameEvents::Of().winScreenDue.Invoke(type);
  });
}
