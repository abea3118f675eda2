#pragma once
// The play flow: which level plays for each way of entering one, the live level from its start to its win
// or loss, the rounds' events (a cheerleader created, begun, stacked, crashed, something eaten), the coins
// a win pays, and the retry-or-skip decision after a crash. It listens to the level's events and tells the
// screens, the world and the tutorial through GameEvents.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "game/LevelRoot.h"
#include "game/LevelType.h"
#include "game/PlayType.h"

class Cheerleader;
class ContentItemBase;
class EdibleObject;
class ShopTransitions;
class StartChecks;

class PlayFlow {
 public:
  enum class State { None = 0, Init = 1, Playing = 2, Ended = 3 };
  enum class LoseType { Crash = 0 };
  enum class EndGameResult { Win = 0, Lose = 1, Discard = 2 };

  /// Seconds of game time between a crash and the retry/skip decision.
  static constexpr float kCrashDecisionDelay = 1.75f;
  /// Seconds of real time between a crash and its negative sound.
  static constexpr float kNegativeSoundDelay = 0.05f;

  /// `owner` runs the flow's timed steps; closing a level stops every routine on it. `checks` pays the
  /// welcome coin on the second level.
  PlayFlow(engine::Component& owner, StartChecks& checks) : owner_(owner), checks_(checks) {}
  PlayFlow(const PlayFlow&) = delete;
  PlayFlow& operator=(const PlayFlow&) = delete;
  ~PlayFlow() { Unlisten(); }

  /// Subscribes to the current engine's level events and answers the level's hold question.
  void Listen();
  /// Undoes Listen.
  void Unlisten();

  /// Chooses a level by play type and plays it.
  void Play(PlayType playType);
  /// Plays that exact level ("LEVEL IS NULL. Skipping..." when the catalogue has none).
  void Play(int levelIndex, LevelType levelType);
  /// After Play(Next): the first daily coin on reaching the second level, and the rating prompt.
  void OnReachLevel(int level, LevelType type);
  /// Records the win, advances the bonus progress and pays the level's coins.
  void WinGame();
  /// The level's coins and the daily gift's growth; returns the coins paid.
  int GiveWinGameCoins();
  /// The level is lost: it closes and the loss is shown.
  void LoseGame(LoseType loseType);
  /// Ends the current level: state Ended, the level stops, the owner's routines stop (pending shop
  /// transitions and crash follow-ups included), the tutorial closes.
  void CloseCurrentGame();
  /// Pays four times the level reward more (the x5 rewarded ad).
  void OnX5CoinAdsWatched();
  /// A normal level's win unlocks (and marks new) every locked cosmetic whose unlock level is at most the
  /// won level's number; a bonus win unlocks nothing. Fills justUnlockedContents.
  void GiveWinGameUnlocks();
  /// The shop the next level's start opens after a win that unlocked something (set by the controller).
  void SetShop(ShopTransitions* shop) { shop_ = shop; }

  /// Cosmetics unlocked by the last won normal level (the win screen shows them).
  std::vector<const ContentItemBase*> justUnlockedContents;
  /// The item the player tapped on the win screen: the next level's start opens the shop on it.
  const ContentItemBase* userLookingForContent = nullptr;

  /// The player's tap: routed to the level, unless the shop or the tutorial takes it. `shopBusy` while
  /// the shop is open or turning.
  void OnTap(bool shopBusy);
  /// Whether the finger is held, after the tutorial's override.
  bool IsHolding() const;
  /// The level spawned a new current cheerleader.
  void OnCheerCreated(Cheerleader& cheer);
  /// A cheerleader started her run.
  void OnCheerBegin(Cheerleader& cheer);
  /// A cheerleader landed on the stack: saves the checkpoint.
  void OnCheerStacked(Cheerleader& cheer);
  /// A cheerleader fell or crashed: the level is lost, then retried or skipped.
  void OnCheerCrashed(Cheerleader& cheer);
  /// She touched an uneaten collectible: pays it (coins and chests by their kind), then it is eaten.
  void OnCheerEat(Cheerleader& cheer, EdibleObject& eo);
  /// The stack-result panel's continue: the next round, or the win when the stack is full.
  void OnContinuePressed();

  /// Phase of the current level.
  State state() const { return state_; }
  /// The live level, or null.
  LevelRoot* activeRoot() const { return activeRoot_.Get(); }
  /// Takes a level built elsewhere as the live one, without playing it (for the world's tests and tools).
  void AdoptRoot(LevelRoot* root) { activeRoot_ = root; }
  /// Game time at which the current level entered Playing (seconds).
  float levelStartTime() const { return levelStartTime_; }
  /// Game time of the last chest-key pickup.
  float lastKeyAcquireTime() const { return lastKeyAcquireTime_; }

 private:
  engine::Routine CrashDecision(int levelIndex);
  // The level record with its start time and duration, for the end-of-level analytics.
  QuorvinExtra::AnalyticsLevelData LevelEndData() const;

  engine::Component& owner_;
  StartChecks& checks_;
  ShopTransitions* shop_ = nullptr;
  State state_ = State::None;
  engine::Ref<LevelRoot> activeRoot_;
  float levelStartTime_ = 0;
  float lastKeyAcquireTime_ = -9999;
  std::vector<engine::Subscription> subs_;
};
