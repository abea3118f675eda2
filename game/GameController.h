#pragma once
// Runs one level at a time: chooses which level to play from the player's progress and the catalogue,
// creates the live level, records progress and pays coins when a level is won, and runs the start-of-game
// checks (daily coin, version change). The screens, sounds, haptics, tutorial and analytics it notifies
// join as they are built.

#include "engine/core/Ref.h"
#include "engine/time/LocalClock.h"
#include "game/LevelRoot.h"
#include "game/LevelType.h"
#include "game/PlayType.h"
#include "toolkit/SingletonMono.h"

class GameController : public QuorvinExtra::SingletonMono<GameController> {
 public:
  enum class State { None = 0, Init = 1, Playing = 2, Ended = 3 };
  enum class LoseType { Crash = 0 };
  enum class EndGameResult { Win = 0, Lose = 1, Discard = 2 };

  /// Phase of the current level.
  State gameState = State::None;
  /// The live level.
  engine::Ref<LevelRoot> activeRoot;
  /// Game time at which the current level entered Playing (seconds).
  float levelStartTime = 0;
  /// Coins paid by the last daily-coin check; -1 when that check found no new day.
  int dailyCoinReceived = 0;
  bool isShopping = false;
  bool isShoppingTransition = false;
  /// Game time of the last chest-key pickup.
  float lastKeyAcquireTime = -9999;

  /// First frame of the game scene: 60 fps target, start checks, then the latest level.
  void Start() override;
  /// Daily coin (once a level was ever finished), then the version check.
  void StartGameChecks();
  /// Pays the daily coin at most once per local calendar day; true when it paid.
  bool TryReceiveDailyCoin();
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
  /// Ends the current level: state Ended, the level stops, this controller's routines stop.
  void CloseCurrentGame();
  /// Pays four times the level reward more (the x5 rewarded ad).
  void OnX5CoinAdsWatched();

  /// Whole days from 2019-01-01 00:00 (the daily coin's epoch) to a local moment.
  static int DayNumber(const engine::DateTime& now);
};
