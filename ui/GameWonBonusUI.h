#pragma once
// The win screen of a bonus level: the coins it paid, then on to the next level, once per showing.

#include "engine/core/Ref.h"
#include "toolkit/ui/TextSetter.h"
#include "ui/UIBase.h"

class GameWonBonusUI : public UIBase<GameWonBonusUI> {
 public:
  /// The title, popped in when the screen shows (layout part "Panel/Title").
  engine::Ref<QuorvinExtra::TextSetter> title;
  /// The coins the level paid; its template words the amount (layout part "Panel/Coins").
  engine::Ref<QuorvinExtra::TextSetter> coinAddText;
  /// The next level has been asked for in this showing.
  bool nexted = false;

  /// Binds "OnContinuePressed" for the layout's button.
  GameWonBonusUI();

  /// Finds the parts the designer did not set.
  void Awake() override;

  /// The next button: the next level, only once per showing.
  void OnContinuePressed();

 protected:
  void OnShowing() override;
  void OnShown() override;

 private:
  void FindParts();
};
