// The sample popup layouts under assets/ui/, as every popup of the game is built: the manager layout with
// its backdrop, one popup layout below it, the popup class added to the popup's root.

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/UiLayoutLoader.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/ui/PopupManager.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/ToolkitUiLayout.h"

namespace QuorvinExtra {
namespace {

// Counts finished showings and hidings, so an expected 1 proves that the hook ran, and ran only
// once.
class CoinPopup : public PopupBase {
 public:
  int shown = 0;
  int hidden = 0;
  /// The designers' wording takes the amount.
  void SetAmount(int coins) {
    // The path starts below the popup's root. The layout must have Window/Title with a TextSetter
    // on it, since the chain dereferences both results.
    gameObject().transform().Find("Window/Title")->gameObject().GetComponent<TextSetter>()->Set(coins);
  }

 protected:
  void OnShowing() override {}
  void OnShown() override { ++shown; }
  void OnHiding() override {}
  void OnHidden() override { ++hidden; }
};

class PopupLayoutTest : public engine::test::UiFixture {};

TEST_F(PopupLayoutTest, TheSamplePopupOpensSetsItsTextAndClosesFromItsButton) {
  ToolkitUiLayout::Register();
  engine::GameObject* popups = engine::UiLayoutLoader::LoadByName("Popups");
  ASSERT_NE(popups, nullptr);
  auto* manager = popups->GetComponent<PopupManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->background);
  // 0xB3 is 179, so the expected alpha is 179 / 255, about 0.702. The tolerance of 1e-3 is finer
  // than one colour step of 1 / 255, about 0.004.
  EXPECT_NEAR(manager->bgAlpha, 0xB3 / 255.0f, 1e-3);
  EXPECT_FALSE(manager->background->gameObject().activeSelf());

  engine::GameObject* root = engine::UiLayoutLoader::LoadByName("SamplePopup", &popups->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->activeSelf()) << "popups are authored closed";
  // The class is added by hand after the manager was built, so ShowPopup below has to look for
  // popups again to find it.
  root->AddComponent<CoinPopup>();

  bool opening = false;
  CoinPopup* popup = manager->ShowPopup<CoinPopup>(opening);
  ASSERT_NE(popup, nullptr) << "found by the recache although it came after the manager";
  EXPECT_TRUE(opening);
  popup->SetAmount(1250);
  Step(10);
  EXPECT_EQ(popup->shown, 1);
  EXPECT_EQ(root->transform().Find("Window/Title")->gameObject().GetComponent<engine::Text>()->text, "+1,250 COINS");

  engine::GameObject* close = ui().FindElement("SamplePopup/Window/Close");
  ASSERT_NE(close, nullptr);
  // Counted just before the click, so a line logged by the click or by the closing frames after it
  // fails the test.
  size_t lines = engine::Log::RunLog().size();
  close->GetComponent<engine::Button>()->Click();
  Step(10);
  EXPECT_EQ(engine::Log::RunLog().size(), lines) << "the Close operation is bound: no warning";
  EXPECT_FALSE(popup->IsActive());
  EXPECT_EQ(popup->hidden, 1);
  EXPECT_TRUE(manager->shownPopups.empty());
  EXPECT_FALSE(manager->background->gameObject().activeSelf());
}

TEST_F(PopupLayoutTest, ABackdropPathThatIsNotThereWarnsAndPopupsStillWork) {
  ToolkitUiLayout::Register();
  // The layout has no children, so the background name matches nothing. Build has to log that and
  // still return a root with a working manager.
  nlohmann::json layout = {
      {"name", "Popups"}, {"canvas", nlohmann::json::object()}, {"popupManager", {{"background", "Nope"}}}};
  size_t lines = engine::Log::RunLog().size();
  engine::GameObject* popups = engine::UiLayoutLoader::Build(layout, nullptr, "test");
  ASSERT_NE(popups, nullptr);
  EXPECT_GT(engine::Log::RunLog().size(), lines);
  // Created after the build, so ShowPopup has to find it by a fresh search, and open it with no
  // backdrop to fade.
  auto* popup = engine::GameObject::Create("P", &popups->transform())->AddComponent<CoinPopup>();
  bool opening = false;
  EXPECT_EQ(popups->GetComponent<PopupManager>()->ShowPopup<CoinPopup>(opening), popup);
  Step(10);
  EXPECT_EQ(popup->shown, 1);
}

}  // namespace
}  // namespace QuorvinExtra
