#include "services/GameSettingButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiLayoutLoader.h"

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
  if (QuorvinExtra::ToggleSprite* t = toggle.Get()) t->UpdateSprite(GameSettings::GetSettingBool(setting, false));
}

void GameSettingButton::RegisterLayoutBlock() {
  engine::UiLayoutLoader::RegisterComponent(
      "gameSettingButton", [](engine::GameObject& object, const nlohmann::json& block) {
        auto* button = object.GetComponent<GameSettingButton>();
        if (!button) button = object.AddComponent<GameSettingButton>();
        const auto it = block.is_object() ? block.find("setting") : block.end();
        if (!block.is_object() || it == block.end()) {
          engine::Log::Warning("gameSettingButton on '" + object.name() +
                               "': expected {\"setting\": name}; it flips Sound");
          return;
        }
        for (const auto& [value, name] : engine::EnumNames<GameSettings::Setting>::kNames) {
          if (it->is_string() && it->get<std::string>() == name) {
            button->setting = value;
            return;
          }
        }
        engine::Log::Warning("gameSettingButton on '" + object.name() + "': unknown setting " + it->dump() +
                             " (Sound, Vibration or Notifications); it flips Sound");
      });
}
