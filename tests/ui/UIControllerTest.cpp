/*
 * Checks which screens a UIController manages and how it switches between them. The fixture puts
 * four screens under one canvas; a test then creates the controller, calls it, and compares the
 * visible screens or the journal of screen hooks. With a root, the controller takes the screens
 * below it. With a null root it works from the registered default screens instead.
 */
#include "ui/UIController.h"

#include "tests/ui/ScreenFixture.h"
#include "toolkit/ui/PopupManager.h"

namespace screens_test {
namespace {

using Journal = std::vector<std::string>;

class UIControllerTest : public ScreenFixture {
 protected:
  void SetUp() override {
    engine::Canvas* canvas = MakeCanvas();
    root = &canvas->transform();
    hud = Add<HudScreen>("Hud", root, true);
    win = Add<WinScreen>("Win", root, true);
    lose = Add<LoseScreen>("Lose", root, false);
    overlay = Add<OverlayScreen>("Overlay", root, true);
    // Emptied last, so that a test sees only the hooks it causes itself.
    journal.clear();
  }
  // One digit per screen in the order Hud, Win, Lose, Overlay. The start state, with only Lose
  // hidden, reads "1101".
  std::string Shown() const {
    std::string s;
    for (IUIBase* u : std::initializer_list<IUIBase*>{hud, win, lose, overlay}) s += u->IsShown() ? '1' : '0';
    return s;
  }

  engine::Transform* root = nullptr;
  HudScreen* hud = nullptr;
  WinScreen* win = nullptr;
  LoseScreen* lose = nullptr;
  OverlayScreen* overlay = nullptr;
};

TEST_F(UIControllerTest, RegistersTheScreensBelowTheRootExceptSeparatedOnes) {
  UIController* c = MakeController(root);
  ASSERT_EQ(c->uis.size(), 3u);
  EXPECT_EQ(c->uis[0].Get(), hud);
  EXPECT_EQ(c->uis[1].Get(), win);
  EXPECT_EQ(c->uis[2].Get(), lose) << "inactive screens are managed too";
  EXPECT_EQ(UIController::Current(), c);
}

TEST_F(UIControllerTest, ShowOnlyShowsExactlyOneAndLeavesSeparatedAndHiddenScreensAlone) {
  UIController* c = MakeController(root);
  // Hud is hidden before Win runs its show hooks, and "1101" becomes "0101". The last digit is
  // Overlay, which the controller does not manage.
  c->ShowOnly<WinScreen>();
  EXPECT_EQ(Shown(), "0101");
  EXPECT_EQ(journal, (Journal{"Hud:OnHiding", "Hud:OnHidden", "Win:OnShowing", "Win:OnShown"}))
      << "Lose was not shown: untouched";
  journal.clear();
  c->ShowOnly<WinScreen>();
  EXPECT_EQ(journal, (Journal{"Win:OnShowing", "Win:OnShown"})) << "an already shown screen runs its hooks again";
  c->ShowOnly<LoseScreen>();
  EXPECT_EQ(Shown(), "0011");
}

TEST_F(UIControllerTest, HideAllHidesEveryManagedScreenShownOrNot) {
  UIController* c = MakeController(root);
  // Unlike ShowOnly, this runs the hide hooks on Lose too, although that screen is already hidden.
  c->OnGameWon();
  EXPECT_EQ(Shown(), "0001");
  EXPECT_EQ(journal, (Journal{"Hud:OnHiding", "Hud:OnHidden", "Win:OnHiding", "Win:OnHidden", "Lose:OnHiding",
                              "Lose:OnHidden"}));
  journal.clear();
  c->OnGameLost();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(Shown(), "0001");
}

TEST_F(UIControllerTest, GameStartShowsTheRegisteredHud) {
  UIController* c = MakeController(root);
  c->OnGameStart();  // nothing registered: a warning, nothing changes
  EXPECT_EQ(Shown(), "1101");
  // The slot is filled after the controller was made, and the next OnGameStart still picks it up:
  // Hud stays, Win goes.
  UIController::SetDefaultScreen<HudScreen>(UIController::DefaultScreen::Game);
  c->OnGameStart();
  EXPECT_EQ(Shown(), "1001");
}

TEST_F(UIControllerTest, WithoutARootTheDefaultScreensAreManagedInSlotOrder) {
  // Registered in the order Lost, Game, Won, so the expected Hud, Win, Lose cannot come from the
  // order of these calls.
  UIController::SetDefaultScreen<LoseScreen>(UIController::DefaultScreen::GameLost);
  UIController::SetDefaultScreen<HudScreen>(UIController::DefaultScreen::Game);
  UIController::SetDefaultScreen<WinScreen>(UIController::DefaultScreen::GameWon);
  UIController* c = MakeController(nullptr);
  ASSERT_EQ(c->uis.size(), 3u);
  EXPECT_EQ(c->uis[0].Get(), hud);
  EXPECT_EQ(c->uis[1].Get(), win);
  EXPECT_EQ(c->uis[2].Get(), lose);
  engine::DestroyImmediate(&win->gameObject());
  c->ShowOnly<LoseScreen>();  // a destroyed screen is skipped
  EXPECT_FALSE(hud->IsShown());
  EXPECT_TRUE(lose->IsShown());
}

TEST_F(UIControllerTest, WithoutARootAScreenThatCameAfterTheControllerIsManagedWhenSwitchedTo) {
  UIController::SetDefaultScreen<HudScreen>(UIController::DefaultScreen::Game);
  UIController* c = MakeController(nullptr);
  ASSERT_EQ(c->uis.size(), 1u);
  // A layout loaded later (the shop's) fills its slot after the controller woke.
  UIController::SetDefaultScreen<WinScreen>(UIController::DefaultScreen::Shop);
  // Hidden beforehand, so that only ShowOnly can be what shows it.
  win->Hide();
  c->ShowOnly<WinScreen>();
  EXPECT_TRUE(win->IsShown()) << "switching to it finds it";
  EXPECT_FALSE(hud->IsShown());
  c->ShowOnly<HudScreen>();
  EXPECT_FALSE(win->IsShown()) << "and it is switched off again like the others";
  // Hud plus the late Win, which was added once and not again on the second switch.
  EXPECT_EQ(c->uis.size(), 2u);
}

TEST_F(UIControllerTest, FindsThePopupManagerInTheScene) {
  engine::GameObject* popups = engine::GameObject::Create("Popups");
  // Inactive on purpose: the lookup must not be limited to active objects.
  popups->SetActive(false);
  auto* manager = popups->AddComponent<QuorvinExtra::PopupManager>();
  EXPECT_EQ(MakeController(root)->popupManager, manager);
}

}  // namespace
}  // namespace screens_test
