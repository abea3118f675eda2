// The player's tap and hold as the level sees them: touches over the UI count for nothing, a second finger
// never joins a hold but a fresh touch after it holds, the hold lasts exactly the frames a finger, the
// mouse or the space bar is down.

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
  touch.InjectKey(engine::kKeySpace, false);
  EXPECT_EQ(Frames(2), (Holds{false, false})) << "the frame of the release holds no more, as with a finger";
  EXPECT_FALSE(input->holding());
}

enum class Source { Touch, Mouse, Space };

struct HoldCase {
  Source source;
  const char* name;
};

TEST_F(InputControllerTest, AHoldOfNFramesHoldsNFramesFromEverySource) {
  const HoldCase cases[] = {
      {Source::Touch, "a finger"}, {Source::Mouse, "the mouse"}, {Source::Space, "the space bar"}};
  for (const HoldCase& c : cases) {
    for (int frames : {1, 2, 5}) {
      if (c.source == Source::Space) {
        touch.InjectKey(engine::kKeySpace, true);
      } else {
        touch.InjectFingerDown(c.source == Source::Mouse ? 0 : 1, kPlay);
      }
      std::vector<bool> seen = Frames(frames);
      if (c.source == Source::Space) {
        touch.InjectKey(engine::kKeySpace, false);
      } else {
        touch.InjectFingerUp(c.source == Source::Mouse ? 0 : 1);
      }
      const std::vector<bool> after = Frames(2);
      seen.insert(seen.end(), after.begin(), after.end());
      Holds expected(static_cast<size_t>(frames), true);
      expected.insert(expected.end(), {false, false});
      EXPECT_EQ(seen, expected) << c.name << ", " << frames << " frames down";
    }
  }
  EXPECT_EQ(taps, 9) << "every press taps once, whatever its source";
}

TEST_F(InputControllerTest, APressAndReleaseInsideOneFrameHoldsThatFrameFromEverySource) {
  touch.InjectFingerDown(1, kPlay);
  touch.InjectFingerUp(1);
  EXPECT_EQ(Frames(2), (Holds{true, false})) << "a finger";
  touch.InjectKey(engine::kKeySpace, true);
  touch.InjectKey(engine::kKeySpace, false);
  EXPECT_EQ(Frames(2), (Holds{true, false})) << "the space bar";
  EXPECT_EQ(taps, 2);
}

TEST_F(InputControllerTest, AnotherFingerQualifyingFirstLeavesThePrimaryFingersLaterHoldsCounted) {
  // The mouse holds first; from then on the player plays with a finger.
  touch.InjectFingerDown(0, kPlay);
  Step(1);
  touch.InjectFingerUp(0);
  Step(1);
  ASSERT_EQ(input->holdingFinger()->index, 0);
  for (int touchNumber = 0; touchNumber < 3; ++touchNumber) {
    touch.InjectFingerDown(1, kPlay);
    EXPECT_EQ(Frames(2), (Holds{true, true})) << "touch " << touchNumber + 1 << " of the primary finger";
    touch.InjectFingerUp(1);
    EXPECT_EQ(Frames(1), (Holds{false}));
  }

  // A thumb rests on a button (finger 1) while the playing finger takes index 2 and holds first; once the
  // thumb lifts, the playing finger's next touch takes index 1 and still holds.
  touch.InjectFingerDown(1, kButton);
  Step(1);
  touch.InjectFingerDown(2, kPlay);
  EXPECT_EQ(Frames(1), (Holds{true}));
  touch.InjectFingerUp(2);
  touch.InjectFingerUp(1);
  Step(1);
  touch.InjectFingerDown(1, kPlay);
  EXPECT_EQ(Frames(2), (Holds{true, true}));
  EXPECT_EQ(input->holdingFinger()->index, 1);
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
