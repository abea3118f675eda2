#pragma once
// The testers' operations (play a chosen level, the next bonus level, replay the round, stack her with a
// medal) and the names headless scripts press: "OnContinuePressed", "Play:Next", "StartShopping",
// "DebugStack:Gold", "DebugPlay:3", ... registered while the game controller lives.

#include <string>
#include <vector>

#include "scoring/MedalType.h"

class GameController;

class DebugCommands {
 public:
  explicit DebugCommands(GameController& game) : game_(game) {}
  DebugCommands(const DebugCommands&) = delete;
  DebugCommands& operator=(const DebugCommands&) = delete;
  ~DebugCommands() { UnregisterScriptCommands(); }

  /// Registers the player-facing and testers' operations as script commands.
  void RegisterScriptCommands();
  /// Unregisters what RegisterScriptCommands registered.
  void UnregisterScriptCommands();

  /// Plays that normal level (0-based) without the stored checkpoint.
  void DebugPlay(int lvl);
  /// Plays the next bonus level without the stored checkpoint.
  void DebugPlayBonus();
  /// Replaces the current cheerleader with a fresh one, without the stored checkpoint.
  void DebugReplay();
  /// Stacks the current cheerleader at once with the flips that earn `medal`.
  void DebugStack(MedalType medal);

 private:
  GameController& game_;
  std::vector<std::string> scriptCommands_;
};
