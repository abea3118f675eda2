#pragma once
// An on/off button for one player setting: shows the stored value through the ToggleSprite on its object
// and flips it when pressed. A layout binds the press with "button": {"onClick": "ToggleSetting"}.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiOperationTarget.h"
#include "services/GameSettings.h"
#include "toolkit/ui/ToggleSprite.h"

class GameSettingButton : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The setting this button shows and flips.
  QuorvinExtra::GameSettings::Setting setting = QuorvinExtra::GameSettings::Setting::Sound;
  /// The toggle on the same object (found on creation).
  engine::Ref<QuorvinExtra::ToggleSprite> toggle;

  static void Describe(engine::FieldList<GameSettingButton>& f);

  void Awake() override;
  void OnEnable() override;

  /// Stores the opposite of the current value, then shows the new one.
  void ToggleSetting();

 private:
  void Show();
};
