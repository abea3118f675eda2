// The small pieces the screens are made of: the guide's pages, the notice that cannot be closed at once, the
// testers' hidden button, the fading notice, the stack pyramid and the key corner.

#include <gtest/gtest.h>

#include "engine/app/BuildFlags.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GamePrefs.h"
#include "services/GameSettings.h"
#include "tests/engine/ui/UiFixture.h"
#include "toolkit/ui/PopupManager.h"
#include "ui/BackdoorButton.h"
#include "ui/DebugUI.h"
#include "ui/GuidePopup.h"
#include "ui/KeyCorner.h"
#include "ui/QuickNoti.h"
#include "ui/StackUI.h"

namespace {

using engine::GameObject;

class ScreenPiecesTest : public engine::test::UiFixture {
 protected:
  ScreenPiecesTest() {
    canvas = MakeCanvas();
    popups = GameObject::Create("Popups", &canvas->transform());
  }
  // The build flags are global, so they are put back here; otherwise the values set by one test
  // would carry over into the next.
  ~ScreenPiecesTest() override { engine::BuildFlags::Set(false, false); }

  GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, &parent.transform()); }

  // A guide with `pages` pages and an indicator, under a manager.
  GuidePopup* MakeGuide(int pages) {
    // Builds Guide, Window, then Pages and Indicator, and adds the manager last, when the popup is
    // already under its object. In the indicator {0} takes the page number and {1} the page count.
    // Call it once per test, since each call adds another manager.
    GameObject* g = Child(*popups, "Guide");
    guide = g->AddComponent<GuidePopup>();
    window = Child(*g, "Window");
    GameObject* holder = Child(*window, "Pages");
    for (int i = 0; i < pages; ++i) Child(*holder, "Page");
    GameObject* indicator = Child(*window, "Indicator");
    indicatorText = indicator->AddComponent<engine::Text>();
    indicator->AddComponent<QuorvinExtra::TextSetter>()->replaceTemplate = "{0} / {1}";
    manager = popups->AddComponent<QuorvinExtra::PopupManager>();
    return guide;
  }
  // The wobble is recognised by a tween whose target is the window, so any other tween on the
  // window would count as well.
  bool Wobbling() const { return engine::Tweens::IsTweeningTarget(window); }

  engine::Canvas* canvas = nullptr;
  GameObject* popups = nullptr;
  GameObject* window = nullptr;
  GuidePopup* guide = nullptr;
  engine::Text* indicatorText = nullptr;
  QuorvinExtra::PopupManager* manager = nullptr;
};

TEST_F(ScreenPiecesTest, TheGuideOpensOnItsFirstPageTurnsWithAWobbleAndItsNextButtonClosesItOnTheLast) {
  MakeGuide(3);
  int closed = 0;
  ASSERT_EQ(manager->ShowPopup<GuidePopup>(), guide);
  guide->OnClose([&] { ++closed; });
  // Twelve frames, 0.2 s, let the opening finish, so a tween found on the window later belongs to
  // a page turn.
  Step(12);
  EXPECT_EQ(guide->currentPage, 0);
  // currentPage counts from 0 but the indicator from 1, so page 0 of three reads "1 / 3".
  EXPECT_EQ(indicatorText->text, "1 / 3");
  EXPECT_TRUE(guide->pages[0]->activeSelf());
  EXPECT_FALSE(guide->pages[1]->activeSelf());

  guide->PrevPage();
  EXPECT_EQ(guide->currentPage, 0) << "there is no page before the first";
  EXPECT_FALSE(Wobbling()) << "and nothing turned";

  guide->NextPageOrClose();
  EXPECT_EQ(indicatorText->text, "2 / 3");
  EXPECT_TRUE(guide->pages[1]->activeSelf());
  EXPECT_FALSE(guide->pages[0]->activeSelf());
  EXPECT_TRUE(Wobbling());
  Step(30);
  EXPECT_FALSE(Wobbling());
  // A marker text no page turn would write. If it survives the call, the indicator was not
  // rewritten, which comparing with "2 / 3" could not show.
  indicatorText->text = "untouched";
  guide->TurnToPage(1);
  EXPECT_EQ(indicatorText->text, "untouched") << "turning to the page shown changes nothing";
  EXPECT_FALSE(Wobbling());

  guide->NextPageOrClose();
  guide->NextPageOrClose();  // the third press, on the last page, closes
  Step(12);
  EXPECT_FALSE(guide->IsActive());
  EXPECT_EQ(closed, 1);

  ASSERT_EQ(manager->ShowPopup<GuidePopup>(), guide);
  EXPECT_EQ(guide->currentPage, 0) << "it always opens on the first page";
}

TEST_F(ScreenPiecesTest, AGuideWithoutPagesClosesOnItsNextButton) {
  MakeGuide(0);
  manager->ShowPopup<GuidePopup>();
  Step(12);
  // -1 stands for no page at all. The next button must treat that like the last page and close,
  // without touching the empty page list.
  EXPECT_EQ(guide->currentPage, -1);
  guide->NextPageOrClose();
  Step(12);
  EXPECT_FALSE(guide->IsActive());
}

TEST_F(ScreenPiecesTest, TheFromNowOnNoticeClosesOnlyAfterTwoSecondsOfEachShowing) {
  FromNowOnPopup* notice = Child(*popups, "FromNowOn")->AddComponent<FromNowOnPopup>();
  manager = popups->AddComponent<QuorvinExtra::PopupManager>();
  ASSERT_EQ(manager->ShowPopup<FromNowOnPopup>(), notice);
  Step(60);
  notice->TryClose();
  Step(12);
  EXPECT_TRUE(notice->IsActive()) << "after 1 s the close does nothing";
  // With the 60 and 12 frames before it, this makes 132 frames or 2.2 s, just past the two
  // seconds. The first attempt came at 1 s and must not be remembered, as the notice is still open
  // until TryClose is called again.
  Step(60);
  EXPECT_TRUE(notice->closeable);
  notice->TryClose();
  Step(12);
  EXPECT_FALSE(notice->IsActive());

  manager->ShowPopup<FromNowOnPopup>();
  EXPECT_FALSE(notice->closeable) << "every showing starts locked";
}

TEST_F(ScreenPiecesTest, FiveQuickTapsTriggerTheBackdoorAndASlowTapStartsTheCountAgain) {
  auto* door = Child(canvas->gameObject(), "Backdoor")->AddComponent<QuorvinExtra::BackdoorButton>();
  int triggered = 0;
  door->onClicksReached.Add([&] { ++triggered; });
  // Each tap is followed by its 0.1 s, the last one too, so the pause below really lasts 0.6 s
  // from tap to tap.
  auto taps = [&](int n) {
    for (int i = 0; i < n; ++i) {
      door->Click();
      Step(6);  // 0.1 s apart
    }
  };
  taps(4);
  Step(30);  // a pause of 0.5 s
  // If the pause were ignored, the first of these taps would be the fifth and trigger. Instead it
  // counts as 1, the counter ends at 4, and a single further tap completes the five.
  taps(4);
  EXPECT_EQ(triggered, 0) << "the pause started a new count at its first tap";
  EXPECT_EQ(door->clickCounter, 4);
  taps(1);
  EXPECT_EQ(triggered, 1);
  // Triggering returns the door to its untouched state, with no taps counted and -1 for no last
  // tap, so the next trigger again needs five.
  EXPECT_EQ(door->clickCounter, 0);
  EXPECT_EQ(door->lastClick, -1);

  door->backdoorEnabled = false;
  taps(5);
  EXPECT_EQ(triggered, 1) << "a disabled backdoor counts nothing";
}

TEST_F(ScreenPiecesTest, ABackdoorThatClearsThePrefsWipesTheSettingsTooAndATogglingOneFlipsThePanel) {
  using QuorvinExtra::GameSettings;
  GameSettings::SetSetting(GameSettings::Setting::Sound, false);
  // This read fills the cache with false. Clearing the stored prefs alone would leave that value
  // in place, so the later check holds only if the wipe drops the cache as well.
  EXPECT_FALSE(GameSettings::Sound()) << "read once, so the cache holds it";
  GamePrefs::SetChestKeys(2);
  auto* wipe = Child(canvas->gameObject(), "Wipe")->AddComponent<QuorvinExtra::BackdoorButton>();
  wipe->type = QuorvinExtra::BackdoorButton::Type::ClearPrefs;
  // The five clicks come without a frame between them, so taps at the same moment must count as
  // quick ones.
  for (int i = 0; i < 5; ++i) wipe->Click();
  EXPECT_TRUE(GameSettings::Sound()) << "the sound reads as its default again";
  EXPECT_EQ(GamePrefs::ChestKeys(), 0);

  GameObject* panel = Child(canvas->gameObject(), "Panel");
  panel->AddComponent<DebugUI>();
  // The panel starts inactive, so the toggle must be able to find a DebugUI on an inactive object.
  // The second five clicks then show that it switches both ways.
  panel->SetActive(false);
  auto* toggle = Child(canvas->gameObject(), "Toggle")->AddComponent<QuorvinExtra::BackdoorButton>();
  toggle->type = QuorvinExtra::BackdoorButton::Type::ToggleDebug;
  for (int i = 0; i < 5; ++i) toggle->Click();
  EXPECT_TRUE(panel->activeSelf());
  for (int i = 0; i < 5; ++i) toggle->Click();
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ScreenPiecesTest, DebugOnlyObjectsAreRemovedOutsideEditorAndDevelopmentBuilds) {
  struct Case {
    bool editor, dev, kept;
  };
  // A debug build counts as development whatever the flags say.
  for (const Case& c :
       {Case{false, false, engine::BuildFlags::IsDebugBuild()}, Case{true, false, true}, Case{false, true, true}}) {
    engine::BuildFlags::Set(c.editor, c.dev);
    GameObject* g = Child(canvas->gameObject(), "DevOnly");
    // The Ref turns empty when its object is destroyed, so it can be tested after the step, when
    // the raw pointer may no longer be valid.
    engine::Ref<GameObject> ref(g);
    g->AddComponent<QuorvinExtra::DebugOnly>();
    Step(1);
    EXPECT_EQ(static_cast<bool>(ref), c.kept) << "editor " << c.editor << ", dev " << c.dev;
  }
}

TEST_F(ScreenPiecesTest, AQuickNoticeFadesInHoldsFadesOutAndStartsOverWhenShownAgain) {
  GameObject* g = Child(canvas->gameObject(), "Noti");
  auto* group = g->AddComponent<engine::CanvasGroup>();
  auto* noti = g->AddComponent<QuickNoti>();
  noti->Show();
  EXPECT_TRUE(g->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Step(12);  // past the 0.15 s fade
  EXPECT_FLOAT_EQ(group->alpha, 1);
  Step(30);
  noti->Show();
  EXPECT_FLOAT_EQ(group->alpha, 0) << "shown again, it starts from transparent";
  // Altogether 84 frames or 1.4 s, counted from the second Show. This covers the fade in, the wait
  // and the fade out.
  Step(12 + 60 + 12);
  EXPECT_FALSE(g->activeSelf()) << "gone after fade, wait and fade";
  noti->Show();
  noti->Hide();
  EXPECT_FALSE(g->activeSelf());
  // Half a second is longer than the fade in, so a fade still running after Hide would have had
  // time to bring the notice back.
  Step(30);
  EXPECT_FALSE(g->activeSelf()) << "a hidden notice stays hidden";
}

TEST_F(ScreenPiecesTest, TheStackPyramidPutsTheWidestRowFirstAndLightsItFirst) {
  GameObject* g = Child(canvas->gameObject(), "Stack");
  auto* pyramid = g->AddComponent<StackUI>();
  pyramid->rowTemplate = {{"name", "Row"}};
  pyramid->iconTemplate = {{"name", "Icon"},
                           {"children",
                            {{{"name", "Bg"}, {"image", nlohmann::json::object()}},
                             {{"name", "Img"}, {"image", nlohmann::json::object()}}}}};
  pyramid->Setup(3);
  ASSERT_EQ(pyramid->rows.size(), 3u);
  EXPECT_EQ(pyramid->rows[0]->icons.size(), 3u) << "the widest row first";
  EXPECT_EQ(pyramid->rows[2]->icons.size(), 1u);
  // Three rows hold 3, 2 and 1 icons. Four stacked light the whole first row and one icon of the
  // second, leaving the last two of the six dark.
  pyramid->SetStacked(4);
  std::vector<bool> lit;
  for (const auto& row : pyramid->rows)
    for (const auto& icon : row->icons) lit.push_back(icon->on());
  EXPECT_EQ(lit, (std::vector<bool>{true, true, true, true, false, false}));

  pyramid->Setup(2);
  // The rows of the first Setup leave the hierarchy only once a frame has run, so the children are
  // counted after it. Two rows are then expected, not five.
  Step(1);
  EXPECT_EQ(g->transform().childCount(), 2) << "the old rows are gone";
}

TEST_F(ScreenPiecesTest, TheKeyCornerLightsOneIconPerKeyAndTheRightCornerShowsWhatItIsSetTo) {
  GameObject* g = Child(canvas->gameObject(), "Keys");
  std::vector<engine::Image*> icons;
  for (int i = 0; i < 3; ++i) icons.push_back(Child(*g, "Key")->AddComponent<engine::Image>());
  // This child carries an Image too, so only its name can keep it out of the key icons.
  Child(*g, "Label")->AddComponent<engine::Image>();
  auto* keys = g->AddComponent<QuorvinExtra::KeyCorner>();
  keys->onColor = engine::Color::Yellow();
  keys->offColor = engine::Color::Gray();
  GamePrefs::SetChestKeys(1);
  keys->Refresh(std::nullopt);
  ASSERT_EQ(keys->images.size(), 3u) << "only the children named Key...";
  EXPECT_EQ(icons[0]->color, engine::Color::Yellow());
  EXPECT_EQ(icons[1]->color, engine::Color::Gray());
  // A number passed in overrides the stored count: two icons light although the prefs still hold
  // one key.
  keys->Refresh(2);
  EXPECT_EQ(icons[1]->color, engine::Color::Yellow());
  EXPECT_EQ(icons[2]->color, engine::Color::Gray());

  GameObject* corner = Child(canvas->gameObject(), "Corner");
  GameObject* coin = Child(*corner, "Coin");
  // The key corner moves in beside Coin before CommonRightCorner is added, so both children are
  // there for the new component to find.
  g->transform().SetParent(&corner->transform());
  auto* right = corner->AddComponent<QuorvinExtra::CommonRightCorner>();
  right->keysOn = false;
  right->Refresh();
  EXPECT_TRUE(coin->activeSelf());
  EXPECT_FALSE(g->activeSelf());
}

}  // namespace
