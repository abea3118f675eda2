#pragma once
// Runs one level at a time: chooses which level to play from the player's progress and the catalogue,
// creates the live level, receives its events (a cheerleader created, begun, stacked, crashed), decides win
// and loss, records progress and pays coins, drives the screens, popups, tutorial, sounds and haptics, and
// runs the start-of-game checks (daily coin, notification permission, version change), the retry/skip offer
// after a crash and the transitions into and out of the shop.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/time/LocalClock.h"
#include "game/LevelRoot.h"
#include "game/LevelType.h"
#include "game/PlayType.h"
#include "scoring/MedalType.h"
#include "toolkit/SingletonMono.h"

class Cheerleader;
class EdibleObject;
class DailyCoinPopup;

class GameController : public QuorvinExtra::SingletonMono<GameController> {
 public:
  enum class State { None = 0, Init = 1, Playing = 2, Ended = 3 };
  enum class LoseType { Crash = 0 };
  enum class EndGameResult { Win = 0, Lose = 1, Discard = 2 };

  /// Phase of the current level.
  State gameState = State::None;
  /// The live level.
  engine::Ref<LevelRoot> activeRoot;
  /// The live level of the scene's controller; null without a controller or a level.
  static LevelRoot* ActiveRoot() {
    const GameController* gc = Current();
    return gc ? gc->activeRoot.Get() : nullptr;
  }
  /// Game time at which the current level entered Playing (seconds).
  float levelStartTime = 0;
  /// Coins paid by the last daily-coin check; -1 when that check found no new day.
  int dailyCoinReceived = 0;
  bool isShopping = false;
  bool isShoppingTransition = false;
  /// Game time of the last chest-key pickup.
  float lastKeyAcquireTime = -9999;

  /// Seconds of game time between a crash and the retry/skip decision.
  static constexpr float kCrashDecisionDelay = 1.75f;
  /// Seconds of real time between a crash and its negative sound.
  static constexpr float kNegativeSoundDelay = 0.05f;
  /// Seconds of real time a shop transition lasts; taps are ignored meanwhile.
  static constexpr float kShopTransitionSeconds = 0.65f;
  /// Seconds the cheerleader takes to turn towards or away from the shop.
  static constexpr float kShopTurnSeconds = 0.35f;
  /// Her local Euler rotation (degrees) while the shop is open.
  static constexpr float kShopTurnYaw = 115;

  /// Registers the player-facing operations for headless scripts ("OnContinuePressed", "Play:Next",
  /// "StartShopping", "DebugStack:Gold", ...) and listens to the notification setting.
  void Awake() override;
  /// Unregisters what Awake registered.
  void OnDestroy() override;

  /// First frame of the game scene: 60 fps target, start checks, then the latest level.
  void Start() override;
  /// Daily coin (once a level was ever finished), the notification permission, then the version check.
  void StartGameChecks();
  /// Pays the daily coin at most once per local calendar day (dailyCoinReceived tells whether it paid) and
  /// shows the daily-coin popup; returns the popup, or null when none paid or none could be shown.
  DailyCoinPopup* TryReceiveDailyCoin();
  /// Asks for notification permission once; once answered and enabled, schedules the reminders.
  void NotiCheck();
  /// Shows the testers' panel on a development build outside the editor, hides it otherwise.
  void DevCheck();
  /// Caps the progress to the levels a new version ships with.
  void VersionCheck();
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
  /// Ends the current level: state Ended, the level stops, this controller's routines stop (pending shop
  /// transitions and crash follow-ups included), the tutorial closes.
  void CloseCurrentGame();
  /// Pays four times the level reward more (the x5 rewarded ad).
  void OnX5CoinAdsWatched();
  /// The rewarded skip ad was watched: the level again, with the failed cheerleader stacked.
  void OnSkipAdsWatched() { Play(PlayType::Skip); }
  /// Opens the shop: she turns to it; taps are ignored for kShopTransitionSeconds.
  void StartShopping();
  /// Closes the shop (not while a transition runs): she turns back to the start of the run.
  void StopShopping();
  /// The notification setting changed: the permission check runs again.
  void OnNotificationSettingsChanged() { NotiCheck(); }

  /// The player's tap (from the input controller): routed to the level.
  void OnTap();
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

  /// Debug panel: plays that normal level (0-based) without the stored checkpoint.
  void DebugPlay(int lvl);
  /// Debug panel: plays the next bonus level without the stored checkpoint.
  void DebugPlayBonus();
  /// Debug panel: replaces the current cheerleader with a fresh one, without the stored checkpoint.
  void DebugReplay();
  /// Debug panel: stacks the current cheerleader at once with the flips that earn `medal`.
  void DebugStack(MedalType medal);

  /// Whole days from 2019-01-01 00:00 (the daily coin's epoch) to a local moment.
  static int DayNumber(const engine::DateTime& now);

 private:
  engine::Routine CrashDecision(int levelIndex);
  void ShowWinScreen(LevelType type);
  void PlayCheerState(Cheerleader& cheer, const char* state);

  int notificationsListener_ = -1;
  std::vector<std::string> scriptCommands_;
  // The level record with its start time and duration, for the end-of-level analytics.
  QuorvinExtra::AnalyticsLevelData LevelEndData() const;
};
