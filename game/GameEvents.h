#pragma once
// What the play flow tells the screens, the world (camera, input, environment) and the tutorial, and the
// answers it needs from them. The flow includes none of them: they subscribe here (and answer here) while
// they live, and the flow raises and asks. One per engine, so every test starts with no listeners.
//
// Listeners of one event run by their slot (GameEvents::Order): the environment, then the tutorial, then
// the screen switcher, then the HUD, as the game's rules order a level's start.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/LevelType.h"
#include "game/PlayPrompts.h"

class Cheerleader;
class ContentItemBase;

class GameEvents : public engine::EngineService {
 public:
  /// Listener slots within one event, first to last.
  enum Order { kEnvironment = 0, kTutorial = 1, kScreens = 2, kHud = 3 };

  /// The current engine's channel.
  static GameEvents& Of() { return engine::Engine::Current().Service<GameEvents>(); }
  /// The current engine's channel, or null while no engine runs (teardown).
  static GameEvents* Find() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? &e->Service<GameEvents>() : nullptr;
  }

  // ---- Events.

  /// A level was built and plays.
  engine::Event<> gameStarted;
  /// The current level stopped (won or lost).
  engine::Event<> gameClosed;
  /// The level was won (progress and coins are recorded).
  engine::Event<> gameWon;
  /// The level was lost.
  engine::Event<> gameLost;
  /// The level restarted with the failed cheerleader stacked by a rewarded ad.
  engine::Event<> levelSkipped;
  /// A new current cheerleader entered the round.
  engine::Event<Cheerleader&> cheerCreated;
  /// She started her run.
  engine::Event<Cheerleader&> cheerBegan;
  /// She landed on the stack.
  engine::Event<Cheerleader&> cheerStacked;
  /// She fell or crashed: the level is lost.
  engine::Event<Cheerleader&> cheerCrashed;
  /// A normal level was won: the bonus progress it had before (0..1), for the win screen's gauge.
  engine::Event<float> bonusProgressed;
  /// The win sequence ended: the win screen of that level type is due.
  engine::Event<LevelType> winScreenDue;
  /// The shop opens (true) or closes (false).
  engine::Event<bool> shopShown;
  /// The shop, just opened, is to show this item (unlocked by the last win, or tapped on the win screen).
  engine::Event<const ContentItemBase&> shopGoTo;
  /// Coins were added to the balance, which already holds them (the amount, > 0): the level's win, the x5
  /// ad, the daily coin.
  engine::Event<int> coinsAdded;

  // ---- Answers the flow asks for; unanswered, each takes the neutral answer.

  /// Whether the player's finger (or key) is down; the input layer answers.
  std::function<bool()> playerHolding;
  /// Whether a tap may reach the level (false: the tutorial swallowed it).
  std::function<bool()> tutorialTap;
  /// The tutorial's override of the hold, given the player's hold; none to keep it.
  std::function<std::optional<bool>(bool)> tutorialHold;
  /// Shows or hides the testers' panel.
  std::function<void(bool)> showDebugPanel;
  /// The testers' god mode (no daily-coin day is stored while it is on).
  std::function<bool()> godMode;
  /// The popups the flow opens: the screens' controller while it lives.
  engine::Ref<engine::Component> promptsOwner;

  /// The popups, or null while no screen controller answers.
  PlayPrompts* Prompts() const { return promptsOwner ? dynamic_cast<PlayPrompts*>(promptsOwner.Get()) : nullptr; }
  bool PlayerHolding() const { return playerHolding && playerHolding(); }
  bool TutorialTap() const { return !tutorialTap || tutorialTap(); }
  std::optional<bool> TutorialHold(bool holding) const { return tutorialHold ? tutorialHold(holding) : std::nullopt; }
  bool GodMode() const { return godMode && godMode(); }
};
