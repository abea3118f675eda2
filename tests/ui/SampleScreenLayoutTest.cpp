// The sample screen layout under assets/ui/, as every screen of the game is built: the layout is loaded,
// the screen class is added to its root and binds the operations its buttons call by name.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayoutLoader.h"
#include "tests/ui/ScreenFixture.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/ToolkitUiLayout.h"

namespace screens_test {
namespace {

class SampleScreen : public UIBase<SampleScreen> {
 public:
  int plays = 0;
  SampleScreen() {
    BindOperation("OnPlayPressed", [this] { ++plays; });
  }

 protected:
  void OnShowing() override {
    if (auto* title = transform().Find("Panel/Title"))
      title->gameObject().GetComponent<QuorvinExtra::TextSetter>()->Set(level);
  }

 public:
  int level = 1;
};

class SampleScreenLayoutTest : public ScreenFixture {};

TEST_F(SampleScreenLayoutTest, TheScreenFillsItsTitleAndItsButtonCallsItByName) {
  QuorvinExtra::ToolkitUiLayout::Register();
  engine::GameObject* root = engine::UiLayoutLoader::LoadByName("SampleScreen");
  ASSERT_NE(root, nullptr);
  auto* screen = root->AddComponent<SampleScreen>();
  auto* panel = root->transform().Find("Panel")->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel->cornerRadius, 0.0f) << "rounded panels";
  auto* title = root->transform().Find("Panel/Title")->gameObject().GetComponent<engine::Text>();
  EXPECT_EQ(title->text, "<size=110>LEVEL</size> <color=#FFD43B>{0}</color>") << "the wording shows until filled";
  EXPECT_NE(std::string(title->activeFont() ? "font" : ""), "");

  UIController* c = MakeController(&root->transform());
  ASSERT_EQ(c->uis.size(), 1u);
  screen->level = 12;
  c->ShowOnly<SampleScreen>();
  EXPECT_EQ(title->text, "<size=110>LEVEL</size> <color=#FFD43B>12</color>");

  Step();
  engine::GameObject* play = ui().FindElement("Panel/Play");
  ASSERT_NE(play, nullptr);
  play->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(screen->plays, 1);
}

}  // namespace
}  // namespace screens_test
