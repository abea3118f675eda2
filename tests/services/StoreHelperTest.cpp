#include "services/StoreHelper.h"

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
    InstallConfig("com.studio.brindlewick", "k", "k");
  }
  void Answer(const std::string& label) {
    alert = services::test::Install<DesktopNativeAlert>(&PlatformServices::SetNativeAlert);
    if (!label.empty()) alert->SetAnswer(label);
  }
  services::test::RecordingUrlOpener* opener = nullptr;
  DesktopNativeAlert* alert = nullptr;
};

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
  EXPECT_EQ(opener->urls, std::vector<std::string>{"market://details?id=com.studio.brindlewick"});
}

TEST_F(StoreHelperTest, TheDesktopAlertShowsTheQuestionAndItsButtonsInTheLog) {
  Answer("");
  StoreHelper::ShowRatePopup();
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Alert \"Rate us\": Do you enjoy the game? Maybe give us a rating "
                                                 ":) [Yes / No] -> No"});
}

TEST_F(StoreHelperTest, WithoutAConfigurationTheStoreStaysClosed) {
  engine::Assets::SetRoot(dir_);  // no PublishingConfig.json there
  PublishingConfig::UnloadAll();
  EXPECT_FALSE(StoreHelper::OpenStore());
  engine::Assets::SetRoot({});
  EXPECT_TRUE(opener->urls.empty());
  EXPECT_TRUE(LogContains("PublishingConfig is missing"));
}

}  // namespace
