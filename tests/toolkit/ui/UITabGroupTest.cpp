/*
 * Builds a group of buttons and tabs and checks which tab shows and what each button is told after
 * a switch. The buttons write their calls to a journal, while a string of ones and zeros gives the
 * visibility of the tabs. The group pairs its children in Reset, wakes when its object is
 * activated and shows its first tab on the next frame, so the tests build, step once and only then
 * press.
 */
#include "toolkit/ui/UITabGroup.h"

#include "engine/ui/Button.h"
#include "tests/engine/core/CoreFixture.h"

namespace QuorvinExtra {
namespace {

using Journal = std::vector<std::string>;

class JournalTabButton : public UITabButton {
 public:
  Journal* journal = nullptr;
  void DoSetup() override { journal->push_back(gameObject().name() + ":Setup"); }
  // Packs a call into one entry, with an exclamation mark where the tab's visibility really
  // changed, as in Button0:on!.
  void OnTabChanged(bool active, bool changed) override {
    journal->push_back(gameObject().name() + (active ? ":on" : ":off") + (changed ? "!" : ""));
  }
};

class UITabGroupTest : public engine::test::CoreFixture {
 protected:
  /// Group > [Button0..n-1, Tab0..n-1], paired by the design-time reset; wakes when activated.
  UITabGroup* Build(int n, bool activate = true) {
    engine::GameObject* g = engine::GameObject::Create("Group");
    g->SetActive(false);
    group = g->AddComponent<UITabGroup>();
    for (int i = 0; i < n; ++i) {
      auto* b =
          engine::GameObject::Create("Button" + std::to_string(i), &g->transform())->AddComponent<JournalTabButton>();
      b->journal = &journal;
      buttons.push_back(b);
    }
    for (int i = 0; i < n; ++i)
      tabs.push_back(engine::GameObject::Create("Tab" + std::to_string(i), &g->transform())->AddComponent<UITab>());
    group->Reset();
    if (activate) g->SetActive(true);
    return group;
  }
  // One digit per tab in creation order, so 010 means that just the second of three shows.
  std::string Visible() const {
    std::string s;
    for (UITab* t : tabs) s += t->gameObject().activeSelf() ? '1' : '0';
    return s;
  }

  UITabGroup* group = nullptr;
  std::vector<JournalTabButton*> buttons;
  std::vector<UITab*> tabs;
};

TEST_F(UITabGroupTest, TheFirstTabShowsOnTheFirstFrameAndButtonsSwitch) {
  Build(3);
  // Activation alone runs the setup of the buttons; no tab change is reported before the first
  // frame.
  EXPECT_EQ(journal, (Journal{"Button0:Setup", "Button1:Setup", "Button2:Setup"}));
  EXPECT_EQ(tabs[1]->tabGroup(), group);
  journal.clear();
  Step();
  EXPECT_EQ(group->activeTab, tabs[0]);
  EXPECT_EQ(Visible(), "100");
  // Tab0 was not showing yet: its visibility changed; the others were already not showing.
  EXPECT_EQ(journal, (Journal{"Button0:on!", "Button1:off", "Button2:off"}));
  journal.clear();

  buttons[2]->OnPressed();
  EXPECT_EQ(group->activeTab, tabs[2]);
  EXPECT_EQ(Visible(), "001");
  // A switch reports to all three buttons in pair order. Button0 lost its tab and Button2 gained
  // one, while Button1 was off before and gets no mark.
  EXPECT_EQ(journal, (Journal{"Button0:off!", "Button1:off", "Button2:on!"}));
  journal.clear();
  buttons[2]->OnPressed();
  EXPECT_EQ(journal, (Journal{"Button0:off", "Button1:off", "Button2:on"}))
      << "pressing the active tab changes nothing";
}

TEST_F(UITabGroupTest, ALayoutButtonCallsOnPressedByName) {
  Build(2);
  Step();
  engine::GameObject& b1 = buttons[1]->gameObject();
  auto* button = b1.AddComponent<engine::Button>();
  button->onClickOperation = "OnPressed";
  button->Click();
  EXPECT_EQ(Visible(), "01");
}

TEST_F(UITabGroupTest, UnknownButtonsAndEmptyGroupsChangeNothing) {
  Build(2);
  Step();
  auto* stray = engine::GameObject::Create("Stray")->AddComponent<JournalTabButton>();
  stray->journal = &journal;
  journal.clear();
  stray->OnPressed();  // no group among its parents
  // Asks the group directly with a button that is in none of its pairs; the active tab must stay.
  group->OnTabButtonPressed(stray);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Visible(), "10");

  auto* empty = engine::GameObject::Create("Empty")->AddComponent<UITabGroup>();
  Step();
  EXPECT_FALSE(empty->activeTab);
  // A foreign tab is planted as a leftover, so the null below can only come from SwitchToFirstTab
  // clearing it.
  empty->activeTab = tabs[0];
  empty->SwitchToFirstTab();
  EXPECT_FALSE(empty->activeTab);
  EXPECT_EQ(Visible(), "10");
}

TEST_F(UITabGroupTest, ResetPairsUpToTheSmallerCount) {
  Build(2, false);
  // A third tab without a button: the second Reset must replace the old pairs rather than add to
  // them, and leave this tab unpaired.
  engine::GameObject::Create("Tab2", &group->transform())->AddComponent<UITab>();
  group->Reset();
  ASSERT_EQ(group->tabPairs.size(), 2u);
  EXPECT_EQ(group->tabPairs[1].button, buttons[1]);
  EXPECT_EQ(group->tabPairs[1].tab, tabs[1]);
}

TEST(UITabTest, ShowAndHideReportChanges) {
  engine::Engine e;
  auto* tab = engine::GameObject::Create("Tab")->AddComponent<UITab>();
  // Even the first Show of a new tab counts as a change; the repeat returns false.
  EXPECT_TRUE(tab->Show());
  EXPECT_FALSE(tab->Show());
  EXPECT_TRUE(tab->gameObject().activeSelf());
  EXPECT_TRUE(tab->Hide());
  EXPECT_FALSE(tab->Hide());
  EXPECT_FALSE(tab->gameObject().activeSelf());
}

}  // namespace
}  // namespace QuorvinExtra
