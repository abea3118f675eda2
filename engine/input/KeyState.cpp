#include "engine/input/KeyState.h"

#include <vector>

namespace engine {

void KeyState::BeginFrame() {
  downThisFrame_.clear();
  upThisFrame_.clear();
}

void KeyState::Apply(KeyCode key, bool pressed) {
  if (pressed) {
    // A tap shorter than a frame still counts as a press: down stays set even if up follows at once.
    if (held_.insert(key).second) downThisFrame_.insert(key);
  } else if (held_.erase(key) > 0) {
    upThisFrame_.insert(key);
  }
}

void KeyState::ReleaseAll() {
  std::vector<KeyCode> keys(held_.begin(), held_.end());
  for (KeyCode k : keys) Apply(k, false);
}

}  // namespace engine
