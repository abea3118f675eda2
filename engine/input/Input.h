#pragma once
// Polling shortcuts over the current engine's touch layer, for game code that reads keys each frame.

#include "engine/input/KeyState.h"

namespace engine {

class TouchInput;

class Input {
 public:
  /// The current engine's touch layer (created on first use).
  static TouchInput& touch();
  /// The key went down this frame.
  static bool GetKeyDown(KeyCode key);
  /// The key is held.
  static bool GetKey(KeyCode key);
  /// The key went up this frame.
  static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
