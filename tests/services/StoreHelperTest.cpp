/*
 * Checks the rating question and the way to the store page. A test calls ShowRatePopup or
 * OpenStore and then reads the result from two places: the stored rated flag in GamePrefs and the
 * addresses collected by a recording URL opener. The question is answered either by a label preset
 * on the desktop alert or by pressing the buttons of the in-game alert. Preferences and collected
 * addresses are cleared before each answer, so that one case cannot affect the next.
 */
#include "services/StoreHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GamePrefs.h"
#include "services/PlatformServices.h"
#include "services/backends/DesktopNativeAlert.h"
#include "tests/services/FakeBackends.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::DesktopNativeAlert;
using QuorvinExtra::PlatformServices;
using QuorvinExtra::StoreHelper;

class StoreHelperTest : public services::test::ServicesFixture {
 protected:
  StoreHelperTest() {
    opener = services::test::Install<services::test::RecordingUrlOpener>(&PlatformServices::SetUrlOpener);
    // The first argument is the application id that ends up in the store address; the two keys
    // play no part in these tests.
    InstallConfig("com.studio.brindlewick", "k", "k");
  }
  // Installs a new alert each time, so a label preset for an earlier case cannot carry over. An
  // empty label presets nothing.
  void Answer(const std::string& label) {
    alert = services::test::Install<DesktopNativeAlert>(&PlatformServices::SetNativeAlert);
    if (!label.empty()) alert->SetAnswer(label);
  }
  services::test::RecordingUrlOpener* opener = nullptr;
  DesktopNativeAlert* alert = nullptr;
};

// The label must match exactly: "yes" in lower case counts as no consent, and so does "Later",
// which is not among the offered buttons.
TEST_F(StoreHelperTest, OnlyYesMarksThePlayerAsRatedAndOpensTheStorePage) {
  struct Case {
    std::string answer;  // "" keeps the desktop alert's default
    bool rated;
  } cases[] = {{"", false}, {"No", false}, {"Later", false}, {"yes", false}, {"Yes", true}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    opener->urls.clear();
    Answer(c.answer);
    StoreHelper::ShowRatePopup();
    EXPECT_EQ(GamePrefs::UserRated(), c.rated) << "answer '" << c.answer << "'";
    EXPECT_EQ(opener->urls.size(), c.rated ? 1u : 0u) << "answer '" << c.answer << "'";
  }
  // Relies on "Yes" being the last case, since the list is cleared at the start of each round.
  // Move that row and this check finds an empty list.
  EXPECT_EQ(opener->urls,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.studio.brindlewick"});
}

TEST_F(StoreHelperTest, TheInGameAlertAsksWithTheRequestsButtonsAndThePlayersPressAnswersOnce) {
  struct Case {
    const char* press;
    bool rated;
  } cases[] = {{"AlertNegative", false}, {"AlertPositive", true}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    opener->urls.clear();
    // With no preset answer the question stays on screen, which is what lets the test find the
    // alert and press its buttons.
    Answer("");
    StoreHelper::ShowRatePopup();
    engine::GameObject* alert = engine::GameObject::Find("Alert");
    ASSERT_NE(alert, nullptr) << "the question waits for the player";
    // Gives "(none)" for a missing element, so a changed layout shows up as a failed comparison
    // and not as a null access.
    auto text = [alert](const char* path) {
      engine::Transform* t = alert->transform().Find(path);
      return t ? t->gameObject().GetComponent<engine::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(text("Panel/Title"), "Rate us");
    EXPECT_EQ(text("Panel/Message"), "Do you enjoy the game? Maybe give us a rating :)");
    EXPECT_EQ(text("Panel/Buttons/AlertPositive/Label"), "Yes");
    EXPECT_EQ(text("Panel/Buttons/AlertNegative/Label"), "No");
    EXPECT_FALSE(alert->transform().Find("Panel/Buttons/AlertNeutral")->gameObject().activeSelf())
        << "the rating question offers no third answer";
    EXPECT_FALSE(GamePrefs::UserRated()) << "nothing is stored before the answer";
    auto* button = alert->transform().Find(std::string("Panel/Buttons/") + c.press)->gameObject().GetComponent<engine::Button>();
    button->Click();
    // Both clicks come before the next frame, while the alert object can still be reached. A
    // second answer would show as two opened addresses in the "Yes" case.
    button->Click();  // a second press of the closing alert answers nothing
    Step();
    EXPECT_EQ(GamePrefs::UserRated(), c.rated) << c.press;
    EXPECT_EQ(opener->urls.size(), c.rated ? 1u : 0u) << c.press;
    EXPECT_EQ(engine::GameObject::Find("Alert"), nullptr) << "the answer closes it";
  }
  EXPECT_TRUE(LogContains("Alert \"Rate us\": Do you enjoy the game? Maybe give us a rating :) [Yes / No]"));
}

TEST_F(StoreHelperTest, WithoutAConfigurationTheStoreStaysClosed) {
  engine::Assets::SetRoot(dir_);  // no PublishingConfig.json there
  // Drops the configuration installed by the fixture. Changing the root alone would not remove one
  // that is already loaded.
  PublishingConfig::UnloadAll();
  EXPECT_FALSE(StoreHelper::OpenStore());
  engine::Assets::SetRoot({});
  EXPECT_TRUE(opener->urls.empty());
  EXPECT_TRUE(LogContains("PublishingConfig is missing"));
}

}  // namespace
