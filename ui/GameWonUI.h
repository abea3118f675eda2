#pragma once
// The win screen of a normal level: coins, the bonus-level progress and the way on to the next level.

#include "ui/UIBase.h"

class GameWonUI : public UIBase<GameWonUI> {
 public:
  /// The bonus-level progress (0..1) before the last win, where the screen's progress bar starts.
  static inline float PreOpenBonusProgress = 0;
};
