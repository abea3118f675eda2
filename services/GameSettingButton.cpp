/*
 * Keeps a toggle picture in step with one stored setting, redrawing it on enable and after each
 * press.
 */
#include "services/GameSettingButton.h"

#include "engine/core/GameObject.h"

using QuorvinExtra::GameSettings;

void GameSettingButton::Describe(engine::FieldList<GameSettingButton>& f) {
  f.Add("setting", &GameSettingButton::setting);
}

void GameSettingButton::Awake() {
  toggle = gameObject().GetComponent<QuorvinExtra::ToggleSprite>();
  BindOperation("ToggleSetting", [this] { ToggleSetting(); });
}

void GameSettingButton::OnEnable() { Show(); }

void GameSettingButton::ToggleSetting() {
  // Uncached on purpose: the button shows what is stored, whatever a stale cache says.
  GameSettings::SetSetting(setting, !GameSettings::GetSettingBool(setting, false));
  Show();
}

void GameSettingButton::Show() {
  // Without a ToggleSprite nothing is drawn, yet a press still stores the value.
  if (QuorvinExtra::ToggleSprite* t = toggle.Get()) t->UpdateSprite(GameSettings::GetSettingBool(setting, false));
}
