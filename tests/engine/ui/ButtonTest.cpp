// Buttons under touch: pressed feedback while held, a click only when released over the button, the
// operation bound by name, and touches that begin on a button reported as over the UI throughout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiOperations.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Injects finger events into a canvas with one button and checks what was called, what the finger
// events reported and what colour was drawn. Injected input takes effect when a frame is stepped,
// so the tests step after an injection before checking its result. The bound operation and the
// click listener write to the same journal, which makes their order visible.
const Color kGreen{0.2f, 0.8f, 0.3f, 1};

class ButtonTest : public UiFixture {
 protected:
  ButtonTest() {
    canvas = MakeCanvas({540, 960});  // one unit per pixel
    screenOps = canvas->gameObject().AddComponent<UiOperations>();
    // Centred on a 540x960 canvas, the button covers x 170 to 370 and y 440 to 520 on screen; the
    // touch points in the tests follow from this.
    RectTransform* rt = Element("Continue", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80});
    image = rt->gameObject().AddComponent<Image>();
    image->color = kGreen;
    button = rt->gameObject().AddComponent<Button>();
    // The operation is looked up by this name when the button is clicked, so tests can add and
    // remove bindings afterwards.
    button->onClickOperation = "OnContinuePressed";
    screenOps->BindOperation("OnContinuePressed", [this] { calls.push_back("operation"); });
    button->onClick.Add([this] { calls.push_back("listener"); });
    // fingerSet repeats while the finger is held, whereas fingerDown comes once per touch; both
    // record whether the touch began over the UI.
    touch().fingerSet.Add([this](const Finger& f) { setOverGui.push_back(f.startedOverGui); });
    touch().fingerDown.Add([this](const Finger& f) { downOverGui.push_back(f.startedOverGui); });
    Log::ClearRunLog();  // the run log is the process's: start from what this test writes
  }
  // The step between down and up gives the press a frame of its own before the release is handled.
  void Tap(Vec2 p, int finger = 0) {
    touch().InjectFingerDown(finger, p);
    Step();
    touch().InjectFingerUp(finger, p);
    Step();
  }
  Color DrawnColorAtCentre() { return ProbeColor(ui().drawList(), {270, 480}); }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const LogLine& l : Log::RunLog()) {
      if (l.level == LogLevel::Warning) out.push_back(l.text);
    }
    return out;
  }

  Canvas* canvas;
  UiOperations* screenOps;
  Image* image;
  Button* button;
  std::vector<std::string> calls;
  std::vector<bool> setOverGui;
  std::vector<bool> downOverGui;
};

TEST_F(ButtonTest, ATouchBeginningOnAButtonPressesItAndStaysOverTheUiAfterSlidingOff) {
  touch().InjectFingerDown(0, {270, 480});
  Step();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(downOverGui, std::vector<bool>{true});
  ExpectColorNear(DrawnColorAtCentre(), Multiply(kGreen, button->pressedColor));

  touch().InjectFingerMove(0, {270, 900});  // off the button, over the play field
  Step();
  EXPECT_FALSE(button->isPressed());
  ExpectColorNear(DrawnColorAtCentre(), kGreen);
  // IsOverUi answers for a position as it is now, while startedOverGui keeps the answer from the
  // moment of touching down.
  EXPECT_FALSE(ui().IsOverUi({270, 900}));

  touch().InjectFingerMove(0, {250, 470});  // back on: pressed again
  Step();
  EXPECT_TRUE(button->isPressed());

  touch().InjectFingerMove(0, {270, 900});
  Step(3);
  touch().InjectFingerUp(0, {270, 900});  // lifted off the button: no click
  Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(button->isPressed());
  // The finger is held for 1 + 1 + 1 + 3 = 6 stepped frames before it lifts; the release frame may
  // add another entry.
  ASSERT_GE(setOverGui.size(), 6u);
  for (bool over : setOverGui) EXPECT_TRUE(over);  // every frame of the touch, even off the button
}

TEST_F(ButtonTest, ATapCallsTheBoundOperationThenTheListeners) {
  Tap({200, 470});
  EXPECT_EQ(calls, (std::vector<std::string>{"operation", "listener"}));
  EXPECT_FALSE(button->isPressed());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(ButtonTest, ATouchBeginningOffTheUiIsNotOverItEvenWhenItSlidesOntoAButton) {
  // A press belongs to the touch that began on the button, so sliding on from outside neither
  // presses nor clicks.
  touch().InjectFingerDown(0, {10, 10});
  Step();
  touch().InjectFingerMove(0, {270, 480});
  Step();
  EXPECT_FALSE(button->isPressed());
  touch().InjectFingerUp(0, {270, 480});
  Step();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(downOverGui, std::vector<bool>{false});
  for (bool over : setOverGui) EXPECT_FALSE(over);
}

TEST_F(ButtonTest, TheNearestBindingWinsThenTheUiSystemsAndAnUnboundNameIsReportedClearly) {
  // The name is now bound in three places: on the button's own object, on the canvas from the
  // constructor, and in the UI system. The nearest one runs alone, and the UI system serves as the
  // fallback once both components have let go of the name.
  auto* panelOps = button->gameObject().AddComponent<UiOperations>();
  panelOps->BindOperation("OnContinuePressed", [this] { calls.push_back("panel"); });
  ui().BindOperation("OnContinuePressed", [this] { calls.push_back("global"); });
  button->Click();
  panelOps->UnbindOperation("OnContinuePressed");
  screenOps->UnbindOperation("OnContinuePressed");
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"panel", "listener", "global", "listener"}));

  ui().UnbindOperation("OnContinuePressed");
  // Clearing here makes the count below cover just the tap, which must warn once and not once per
  // frame.
  Log::ClearRunLog();
  Tap({270, 480});
  std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  for (const char* part : {"Canvas/Continue", "'OnContinuePressed'", "BindOperation"}) {
    EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];
  }
  EXPECT_EQ(calls.back(), "listener");  // the listeners still run
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresTouchesButStillBlocksThem) {
  for (int way = 0; way < 2; ++way) {
    CanvasGroup* group = nullptr;
    if (way == 0) {
      button->interactable = false;
    } else {
      // Restores the button's own flag so that the group alone does the locking in the second
      // round.
      button->interactable = true;
      group = canvas->gameObject().AddComponent<CanvasGroup>();
      group->interactable = false;  // a locked screen locks every button on it
    }
    Tap({270, 480});
    EXPECT_TRUE(calls.empty()) << "way " << way;
    EXPECT_EQ(downOverGui.back(), true);
    Step();
    ExpectColorNear(DrawnColorAtCentre(), Multiply(kGreen, button->disabledColor));
    // The lock also holds for clicks made from code, not just for touches.
    button->Click();
    EXPECT_TRUE(calls.empty());
    if (group) group->interactable = true;
  }
  Step();
  ExpectColorNear(DrawnColorAtCentre(), kGreen);
  Tap({270, 480});
  // One operation plus one listener: nothing from the ignored taps was kept back and delivered
  // late.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, ScaleFeedbackShrinksThePressedButtonAboutItsPivot) {
  button->transition = ButtonTransition::Scale;
  button->pressedScale = 0.5f;
  touch().InjectFingerDown(0, {270, 480});
  Step();
  RectTransform* rt = button->GetComponent<RectTransform>();
  // Half of 200x80 about the pivot at (270, 480) is 100x40 starting at (270 - 50, 480 - 20).
  ExpectRect(rt->screenRect(), {220, 460, 100, 40});
  ExpectColorNear(DrawnColorAtCentre(), kGreen);  // no tint with a scale transition
  touch().InjectFingerUp(0, {270, 480});
  Step();
  ExpectRect(rt->screenRect(), {170, 440, 200, 80});
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, ADisabledButtonComponentForgetsItsPressAndDoesNotClick) {
  touch().InjectFingerDown(0, {270, 480});
  Step();
  button->SetEnabled(false);
  // No frame is stepped in between: disabling drops the press and resets the tint at once. White
  // is the neutral tint, since tints multiply the image's colour.
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(image->tint, Color::White());
  touch().InjectFingerUp(0, {270, 480});
  Step();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::test
