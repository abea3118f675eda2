#pragma once
// The settings panel opened from the pre-play view: sound, vibration and notifications, each an on/off
// GameSettingButton that stores its own value the moment it is pressed, so the panel itself keeps nothing
// and closing it loses nothing.

#include "toolkit/ui/PopupBase.h"

class SettingsPopup : public QuorvinExtra::PopupBase {
 protected:
  void OnShowing() override {}
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override {}
};
