#pragma once
// Shows and hides the testers' panel (DebugUI) and answers the god-mode question, which this game never
// turns on.

#include <optional>

namespace QuorvinExtra {

class DebugUtils {
 public:
  /// Sets the panel's visibility to `forceValue`, or flips it without one; nothing without a panel.
  static void ToggleDebugUI(std::optional<bool> forceValue = std::nullopt);
  /// God mode; always false.
  static bool IsGod() { return false; }
  /// Does nothing: god mode stays off.
  static void SetGod(bool) {}
  /// Does nothing and returns false: god mode stays off.
  static bool ToggleGodMode() { return false; }
  /// Does nothing: nothing is unlocked for testers.
  static void UnlockAll() {}
};

}  // namespace QuorvinExtra
