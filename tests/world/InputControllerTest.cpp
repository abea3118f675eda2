// The player's tap and hold as the level sees them: touches over the UI count for nothing, only the first
// holding finger holds, the hold lasts exactly the frames a finger (or the space bar) is down.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/TouchInput.h"
#include "tests/engine/core/CoreFixture.h"
#include "world/InputController.h"

namespace {

using engine::Vec2;

class InputControllerTest : public engine::test::CoreFixture {
 protected:
  static constexpr Vec2 kPlay{270, 400};
  static constexpr Vec2 kButton{270, 900};  // the bottom strip is UI

  InputControllerTest() : touch(engine.Service<engine::TouchInput>()) {
    touch.SetOverUiTest([](Vec2 p) { return p.y > 800; });
    input = engine::GameObject::Create("Input")->AddComponent<InputController>();
    input->onTap = [this] { ++taps; };
    // Where the rig's flight loop reads the hold: after every Update, before the late update.
    engine.AddHook(engine::FrameStage::Update, [this] { seenHolding.push_back(input->holding()); });
  }

  /// Runs `n` frames and returns the hold seen in each of them.
  std::vector<bool> Frames(int n) {
    seenHolding.clear();
    Step(n);
    return seenHolding;
  }

  engine::TouchInput& touch;
  InputController* input = nullptr;
  int taps = 0;
  std::vector<bool> seenHolding;
};

using Holds = std::vector<bool>;

TEST_F(InputControllerTest, AFingerDownTapsOnceAndHoldsOnlyWhileItStaysDown) {
  touch.InjectFingerDown(0, kPlay);
  EXPECT_EQ(Frames(3), (Holds{true, true, true}));
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(input->holding()) << "the late update clears a touch hold at the end of every frame";
  touch.InjectFingerUp(0);
  EXPECT_EQ(Frames(2), (Holds{false, false}));
  ASSERT_NE(input->holdingFinger(), nullptr);
  EXPECT_EQ(input->holdingFinger()->index, 0);
}

TEST_F(InputControllerTest, ATouchStartedOnAButtonNeitherTapsNorHoldsEvenAfterSlidingOff) {
  touch.InjectFingerDown(0, kButton);
  Step(1);
  touch.InjectFingerMove(0, kPlay);
  EXPECT_EQ(Frames(3), (Holds{false, false, false}));
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(input->holdingFinger(), nullptr);
}

TEST_F(InputControllerTest, ASecondFingerTapsButNeverTakesOverTheHold) {
  touch.InjectFingerDown(0, kPlay);
  Step(1);
  touch.InjectFingerDown(1, kPlay);
  Step(1);
  EXPECT_EQ(taps, 2) << "the second finger's touch-down still taps";
  touch.InjectFingerUp(0);
  EXPECT_EQ(Frames(3), (Holds{false, false, false})) << "only the first holding finger holds";
  EXPECT_EQ(input->holdingFinger()->index, 0);

  // The touch layer reuses finger 0's record, so the same finger holds again on its next touch.
  touch.InjectFingerUp(1);
  Step(1);
  touch.InjectFingerDown(0, kPlay);
  EXPECT_EQ(Frames(2), (Holds{true, true}));
  EXPECT_EQ(taps, 3);
}

TEST_F(InputControllerTest, TheSpaceBarTapsWhenPressedAndHoldsWhileHeld) {
  touch.InjectKey(engine::kKeySpace, true);
  EXPECT_EQ(Frames(3), (Holds{true, true, true}));
  EXPECT_EQ(taps, 1) << "a press taps once however long the key is held";
  EXPECT_TRUE(input->holding()) << "the late update keeps a held space bar";
  touch.InjectKey(engine::kKeySpace, false);
  // The key's hold is carried by the late update, so the release frame still sees the last frame's hold.
  EXPECT_EQ(Frames(2), (Holds{true, false}));
  EXPECT_FALSE(input->holding());
}

TEST_F(InputControllerTest, ReenablingNeverSubscribesTwiceAndDisablingStopsTheTouches) {
  input->SetEnabled(false);
  touch.InjectFingerDown(0, kPlay);
  EXPECT_EQ(Frames(1), (Holds{false}));
  EXPECT_EQ(taps, 0);
  touch.InjectFingerUp(0);
  Step(1);

  input->SetEnabled(true);
  input->OnEnable();  // a stray second enable must not add a second subscription
  touch.InjectFingerDown(0, kPlay);
  Step(1);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(touch.fingerDown.size(), 1u);
  EXPECT_EQ(touch.fingerSet.size(), 1u);
  EXPECT_EQ(touch.fingerUp.size(), 1u);
}

}  // namespace
