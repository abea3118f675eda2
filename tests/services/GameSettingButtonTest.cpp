// The settings button shows the stored value and flips it on a press, through the layout's button.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayoutLoader.h"
#include "services/GameSettingButton.h"
#include "services/ServiceAssets.h"
#include "tests/services/ServicesFixture.h"
#include "toolkit/ui/ToggleSprite.h"

namespace services::test {
namespace {

using QuorvinExtra::GameSettings;
using QuorvinExtra::ToggleSprite;

// The two sprites are blank; only their identity counts. Comparing image->sprite with `on` or
// `off` tells which state the button shows.
class GameSettingButtonTest : public ServicesFixture {
 protected:
  GameSettingButtonTest() {
    on = std::make_shared<engine::Sprite>();
    off = std::make_shared<engine::Sprite>();
  }
  /// A button object as a layout builds it: image, toggle, button bound to ToggleSetting, the setting button.
  GameSettingButton* Make(GameSettings::Setting setting, engine::GameObject*& go) {
    go = engine::GameObject::Create("VibrationButton");
    // The object stays inactive until everything is wired. The setting button picks its look when
    // it is enabled, and would otherwise do so before `setting` and the sprites are assigned.
    go->SetActive(false);
    image = go->AddComponent<engine::Image>();
    ToggleSprite* toggle = go->AddComponent<ToggleSprite>();
    toggle->image = image;
    toggle->spriteOn = on;
    toggle->spriteOff = off;
    button = go->AddComponent<engine::Button>();
    // The press is bound by operation name, as in a layout, so Click in the tests goes through
    // that lookup and not straight to the setting button.
    button->onClickOperation = "ToggleSetting";
    GameSettingButton* b = go->AddComponent<GameSettingButton>();
    b->setting = setting;
    go->SetActive(true);
    return b;
  }
  std::shared_ptr<engine::Sprite> on, off;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
};

TEST_F(GameSettingButtonTest, ShowsTheStoredValueOnEveryEnable) {
  engine::PlayerPrefs::SetInt("_Settings_VIBRATION", 0);
  engine::GameObject* go = nullptr;
  GameSettingButton* b = Make(GameSettings::Setting::Vibration, go);
  EXPECT_TRUE(b->toggle) << "finds the toggle on its own object";
  EXPECT_EQ(image->sprite, off);

  go->SetActive(false);
  // Writing to PlayerPrefs directly leaves the cached value in GameSettings alone, so the change
  // of sprite below shows that enabling reads the store again.
  engine::PlayerPrefs::SetInt("_Settings_VIBRATION", 1);  // changed while the screen was hidden
  go->SetActive(true);
  EXPECT_EQ(image->sprite, on);
}

TEST_F(GameSettingButtonTest, PressFlipsTheSettingAndTheLook) {
  engine::GameObject* go = nullptr;
  Make(GameSettings::Setting::Notifications, go);
  int heard = 0;
  GameSettings::NotificationsChanged().Add([&] { ++heard; });
  ASSERT_EQ(image->sprite, on);  // default on

  button->Click();
  // The fallback of -1 tells a missing key from a stored 0.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_Settings_NOTIFICATIONS", -1), 0);
  EXPECT_FALSE(GameSettings::Notifications());
  EXPECT_EQ(image->sprite, off);
  // One press gives one store and one notification; the second press below brings the count to 2.
  EXPECT_EQ(heard, 1);

  button->Click();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_Settings_NOTIFICATIONS", -1), 1);
  EXPECT_EQ(image->sprite, on);
  EXPECT_EQ(heard, 2);
  // Sound is the enum's zero value and what a button falls back to when its setting is unknown, so
  // the untouched key shows that the presses used the button's own setting.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("_Settings_SOUND"));
}

TEST_F(GameSettingButtonTest, LayoutBlockNamesTheSetting) {
  // Comes before the build, which has to recognise the gameSettingButton blocks.
  QuorvinExtra::ServiceAssets::Register();
  // In these nested braces a list made up of pairs that start with a string becomes a JSON object
  // and other lists become arrays, so "children" is an array of two objects.
  const nlohmann::json layout = {
      {"name", "Settings"},
      {"children",
       {{{"name", "Vibration"}, {"image", nlohmann::json::object()}, {"gameSettingButton", {{"setting", "Vibration"}}}},
        {{"name", "Typo"}, {"gameSettingButton", {{"setting", "Vibrate"}}}}}}};
  engine::GameObject* root = engine::UiLayoutLoader::Build(layout, nullptr, "test");
  ASSERT_NE(root, nullptr);
  auto* vibration = root->transform().Find("Vibration")->gameObject().GetComponent<GameSettingButton>();
  ASSERT_NE(vibration, nullptr);
  EXPECT_EQ(vibration->setting, GameSettings::Setting::Vibration);
  auto* typo = root->transform().Find("Typo")->gameObject().GetComponent<GameSettingButton>();
  ASSERT_NE(typo, nullptr);
  // A misspelt name does not stop the build: the component is still created, with Sound as its
  // setting.
  EXPECT_EQ(typo->setting, GameSettings::Setting::Sound);
  // The warning gives the layout's name and the JSON path to the bad value; children count from 0,
  // so the second child is /children/1.
  EXPECT_TRUE(LogContains("test at /children/1/gameSettingButton/setting: unknown Setting \"Vibrate\""));
}

}  // namespace
}  // namespace services::test
