#pragma once
// Pressed/held/released state of keyboard keys for the current frame, built from queued key events.

#include <cstdint>
#include <unordered_set>

namespace engine {

/// A key code. SDL keycodes are used as they are (printable keys are their character: space is 32).
using KeyCode = int32_t;

/// Codes of the keys the game asks for by name.
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeyReturn = 13;

class KeyState {
 public:
  /// Starts a new frame: this frame's presses and releases are forgotten.
  void BeginFrame();
  /// Applies one key event (auto-repeat presses of a held key are ignored).
  void Apply(KeyCode key, bool pressed);
  /// Releases every held key (focus lost): each counts as released this frame.
  void ReleaseAll();

  /// The key went down during this frame.
  bool Down(KeyCode key) const { return downThisFrame_.count(key) > 0; }
  /// The key is held now (also true in the frame it went down).
  bool Held(KeyCode key) const { return held_.count(key) > 0; }
  /// The key went up during this frame.
  bool Up(KeyCode key) const { return upThisFrame_.count(key) > 0; }

 private:
  std::unordered_set<KeyCode> held_;
  std::unordered_set<KeyCode> downThisFrame_;
  std::unordered_set<KeyCode> upThisFrame_;
};

}  // namespace engine
