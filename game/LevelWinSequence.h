#pragma once
// The win sequence of a level: the camera pulls back and comes in on the stack, the top cheerleader and
// then the whole stack play their win animations, fireworks go up, and the flow is told when it is over.
// Owned by the level root (`LevelRoot::win()`).

#include <functional>

#include "engine/math/Types.h"

class LevelRoot;

class LevelWinSequence {
 public:
  explicit LevelWinSequence(LevelRoot& root) : root_(root) {}
  LevelWinSequence(const LevelWinSequence&) = delete;
  LevelWinSequence& operator=(const LevelWinSequence&) = delete;

  /// The sequence is playing (the root stops framing the current cheerleader).
  bool isWinAnimating = false;

  /// Plays the win sequence (2.8 s), then calls onComplete.
  void DoWinAnimation(std::function<void()> onComplete);

 private:
  void DoWinFireworks(const engine::Bounds& bounds);

  LevelRoot& root_;
};
