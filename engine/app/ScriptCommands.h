#pragma once
// Named operations that play scripts may call ("OnContinuePressed"): the game registers the player-facing
// operations it offers, so a headless run can act where the screens would. The table belongs to the
// running engine: a fresh Engine starts with no commands, and without an engine there are none.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ScriptCommands {
 public:
  /// Registers (or replaces) a command in the current engine's table; ignored (logged) without an engine.
  static void Register(const std::string& name, std::function<void()> fn);
  /// Forgets a command.
  static void Unregister(const std::string& name);
  /// Runs a command; false when no command has that name.
  static bool Invoke(const std::string& name);
  /// The registered names, sorted.
  static std::vector<std::string> Names();
};

}  // namespace engine
