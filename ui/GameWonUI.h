#pragma once
// The win screen of a normal level: the coins the level paid and the way on to the next level (or the
// same one again).

#include "engine/core/Ref.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/UIBase.h"

class GameWonUI : public UIBase<GameWonUI> {
 public:
  /// The bonus-level progress (0..1) before the last win, where the screen's progress bar starts.
  static inline float PreOpenBonusProgress = 0;

  /// The title, popped in when the screen shows (layout part "Panel/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The coins the level paid; its template words the amount (layout part "Panel/Coins").
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;

  /// Binds "OnContinuePressed" and "OnRestartPressed" for the layout's buttons.
  GameWonUI();

  /// Pops a win screen's title in from nothing (both win screens do it as they show).
  static void PopTitle(QuorvinExtra::TextSetter* title);

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// The next button: the next level.
  void OnContinuePressed();
  /// The replay button: the won level again.
  void OnRestartPressed();

  /// The coins the live level paid for its win; 0 without a level.
  static int WonCoins();

 protected:
  void OnShowing() override;
  void OnShown() override;

 private:
  void FindParts();
};
