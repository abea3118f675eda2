#pragma once
// The play scene's game controller: the one place the rest of the game calls by name (the input's taps,
// the screens' buttons, the testers' panel, headless scripts). It holds the game's jobs, each in a class of
// its own, and passes the calls on:
//   StartChecks      the checks as the scene starts (daily coin, notification permission, version, panel)
//   PlayFlow         which level plays, the live level from start to win or loss, the crash follow-up
//   ShopTransitions  the turns into and out of the shop
//   DebugCommands    the testers' operations and the names headless scripts press

#include <memory>
#include <vector>

#include "game/DebugCommands.h"
#include "game/LevelType.h"
#include "game/PlayFlow.h"
#include "game/PlayType.h"
#include "game/ShopTransitions.h"
#include "game/StartChecks.h"
#include "scoring/MedalType.h"
#include "toolkit/SingletonMono.h"

class GameController : public QuorvinExtra::SingletonMono<GameController> {
 public:
  using State = PlayFlow::State;
  using LoseType = PlayFlow::LoseType;
  using EndGameResult = PlayFlow::EndGameResult;

  GameController();
  ~GameController() override;

  /// Listens to the level and the notification setting; registers the script commands.
  void Awake() override;
  /// Undoes what Awake did.
  void OnDestroy() override;
  /// First frame of the game scene: 60 fps target, start checks, then the latest level, then the panel.
  void Start() override;

  /// The start-of-scene checks.
  StartChecks& checks() { return checks_; }
  /// The play flow and the live level.
  PlayFlow& flow() { return flow_; }
  const PlayFlow& flow() const { return flow_; }
  const StartChecks& checks() const { return checks_; }
  /// The shop's transitions.
  ShopTransitions& shop() { return shop_; }
  const ShopTransitions& shop() const { return shop_; }

  /// The live level of the scene's controller; null without a controller or a level.
  static LevelRoot* ActiveRoot() {
    const GameController* gc = Current();
    return gc ? gc->flow_.activeRoot() : nullptr;
  }

  /// Chooses a level by play type and plays it.
  void Play(PlayType playType) { flow_.Play(playType); }
  /// Plays that exact level ("LEVEL IS NULL. Skipping..." when the catalogue has none).
  void Play(int levelIndex, LevelType levelType) { flow_.Play(levelIndex, levelType); }
  /// The player's tap (from the input controller): routed to the level, ignored while the shop is busy.
  void OnTap() { flow_.OnTap(shop_.isShopping() || shop_.isShoppingTransition()); }
  /// Whether the finger is held, after the tutorial's override.
  bool IsHolding() const { return flow_.IsHolding(); }
  /// The stack-result panel's continue: the next round, or the win when the stack is full.
  void OnContinuePressed() { flow_.OnContinuePressed(); }
  /// Pays four times the level reward more (the x5 rewarded ad).
  void OnX5CoinAdsWatched() { flow_.OnX5CoinAdsWatched(); }
  /// The rewarded skip ad was watched: the level again, with the failed cheerleader stacked.
  void OnSkipAdsWatched() { flow_.Play(PlayType::Skip); }
  /// Opens the shop.
  void StartShopping() { shop_.StartShopping(); }
  /// Closes the shop.
  void StopShopping() { shop_.StopShopping(); }
  /// Cosmetics unlocked by the last won normal level (the win screen shows them).
  const std::vector<const ContentItemBase*>& justUnlockedContents() const { return flow_.justUnlockedContents; }
  /// The item tapped on the win screen: the next level's start opens the shop on it.
  const ContentItemBase* userLookingForContent() const { return flow_.userLookingForContent; }
  void SetUserLookingForContent(const ContentItemBase* item) { flow_.userLookingForContent = item; }
  /// The notification setting changed: the permission check runs again.
  void OnNotificationSettingsChanged() { checks_.NotiCheck(); }

  /// Debug panel: plays that normal level (0-based) without the stored checkpoint.
  void DebugPlay(int lvl) { debug_.DebugPlay(lvl); }
  /// Debug panel: plays the next bonus level without the stored checkpoint.
  void DebugPlayBonus() { debug_.DebugPlayBonus(); }
  /// Debug panel: replaces the current cheerleader with a fresh one, without the stored checkpoint.
  void DebugReplay() { debug_.DebugReplay(); }
  /// Debug panel: stacks the current cheerleader at once with the flips that earn `medal`.
  void DebugStack(MedalType medal) { debug_.DebugStack(medal); }

 private:
  StartChecks checks_;
  PlayFlow flow_;
  ShopTransitions shop_;
  DebugCommands debug_;
  int notificationsListener_ = -1;
};
