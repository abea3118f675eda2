// The game's popups as the game controller uses them, opened through a popup manager.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/ui/PopupManager.h"
#include "ui/DailyCoinPopup.h"
#include "ui/ObjectivePopup.h"
#include "ui/SkipPopup.h"

namespace {

using engine::GameObject;

class PopupsTest : public engine::test::UiFixture {
 protected:
  // The manager is added last, when the three popups already sit under its object, so they are in
  // place when it wakes.
  PopupsTest() {
    engine::Canvas* canvas = MakeCanvas();
    popups = GameObject::Create("Popups", &canvas->transform());
    dailyCoin = AddPopup<DailyCoinPopup>("DailyCoin");
    skip = AddPopup<SkipPopup>("Skip");
    objective = AddPopup<ObjectivePopup>("Objective");
    dailyCoin->titleText = AddText<QuorvinExtra::TextSetter>(dailyCoin->gameObject(), "Title", "{0}", title);
    dailyCoin->valueText = AddText<QuorvinExtra::TextSetter_TMP>(dailyCoin->gameObject(), "Value", "{0}", value);
    manager = popups->AddComponent<QuorvinExtra::PopupManager>();
  }

  template <class T>
  T* AddPopup(const char* name) {
    return GameObject::Create(name, &popups->transform())->AddComponent<T>();
  }
  // Returns the setter for the popup to use and hands out the Text through the reference, so tests
  // can read the string that was finally written.
  template <class T>
  T* AddText(GameObject& parent, const char* name, const char* tmpl, engine::Text*& text) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    text = g->AddComponent<engine::Text>();
    T* setter = g->AddComponent<T>();
    setter->replaceTemplate = tmpl;
    return setter;
  }

  GameObject* popups = nullptr;
  QuorvinExtra::PopupManager* manager = nullptr;
  DailyCoinPopup* dailyCoin = nullptr;
  SkipPopup* skip = nullptr;
  ObjectivePopup* objective = nullptr;
  engine::Text* title = nullptr;
  engine::Text* value = nullptr;
};

TEST_F(PopupsTest, TheDailyCoinCountsUpToTheAmountSetAfterOpeningUnderTheCallersTitleForOneShowing) {
  DailyCoinPopup* p = manager->ShowPopup<DailyCoinPopup>();
  ASSERT_EQ(p, dailyCoin);
  EXPECT_EQ(title->text, "WELCOME BACK!");
  // The amount is set after ShowPopup has returned, so the popup has to read it when the count
  // begins, not when it is shown.
  p->coin = 40;
  p->SetTitle("WELCOME!");
  EXPECT_EQ(title->text, "WELCOME!") << "replaced in the same frame";
  EXPECT_FALSE(value->gameObject().activeSelf()) << "the amount hides until the popup has opened";
  // Nine frames are 0.15 s: six for the opening and about three of counting. The value is
  // therefore a number below 40, and the check for empty text guards std::stoi, which throws on
  // it.
  Step(9);  // the 0.1 s opening, then part of the count
  EXPECT_TRUE(value->gameObject().activeSelf());
  ASSERT_FALSE(value->text.empty());
  const int midway = std::stoi(value->text);
  EXPECT_GE(midway, 0);
  EXPECT_LT(midway, 40);
  Step(30);
  EXPECT_EQ(value->text, "40");

  p->Close();
  Step(12);
  ASSERT_FALSE(p->IsActive());
  manager->ShowPopup<DailyCoinPopup>();
  EXPECT_EQ(title->text, "WELCOME BACK!") << "the caller's title was for that showing only";
}

TEST_F(PopupsTest, TheSkipOfferClosesWithoutTheSkipWhenDeclinedAndStaysWhenNoAdCanBeShown) {
  ASSERT_EQ(manager->ShowPopup<SkipPopup>(), skip);
  // This test sets up no ad to show, so the press has to fall through and leave the offer open.
  skip->OnAdsPressed();
  EXPECT_FALSE(skip->pressedAds) << "no ad: the offer can be pressed again";
  Step(12);
  EXPECT_TRUE(skip->IsActive());
  skip->OnAdsSkipped();
  Step(12);
  EXPECT_FALSE(skip->IsActive());
  EXPECT_FALSE(skip->watchedAds);

  manager->ShowPopup<SkipPopup>();
  // Reports a watched ad by calling the handler directly. This leaves watchedAds true, which gives
  // the next showing something to reset.
  skip->OnAdsWatched();
  Step(12);
  EXPECT_FALSE(skip->IsActive());
  EXPECT_TRUE(skip->watchedAds);
  manager->ShowPopup<SkipPopup>();
  EXPECT_FALSE(skip->watchedAds) << "every showing starts unwatched";
}

TEST_F(PopupsTest, AnObjectivePopupOverlaidByAnotherRunsItsCloseCallbackThen) {
  int closed = 0;
  manager->ShowPopup<ObjectivePopup>()->OnClose([&] { ++closed; });
  Step(12);
  EXPECT_EQ(closed, 0);
  // No frame is stepped between this call and the check, so the callback has to run inside
  // ShowPopup itself, as soon as the second popup covers the first.
  manager->ShowPopup<SkipPopup>();
  EXPECT_EQ(closed, 1);
}

}  // namespace
