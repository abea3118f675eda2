// The touch layer's contract: one record per finger index, reused; finger-down / finger-set / finger-up
// raised at the input stage with the record; "started over the UI" decided once, when the touch begins.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/TouchInput.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

// A copy of what a listener saw. The finger's record is reused and changes later, so its values
// are copied at the time of the event; the pointer is kept only to tell which record it was.
struct Seen {
  std::string kind;
  const Finger* finger;
  int index;
  Vec2 position;
  bool overGui;
};

class TouchInputTest : public CoreFixture {
 protected:
  // The touch layer is a service of the fixture's engine, which the base class has already built
  // at this point.
  TouchInputTest() : touch(engine.Service<TouchInput>()) {
    touch.fingerDown.Add([this](const Finger& f) { Note("down", f); });
    touch.fingerSet.Add([this](const Finger& f) { Note("set", f); });
    touch.fingerUp.Add([this](const Finger& f) { Note("up", f); });
  }
  void Note(const char* kind, const Finger& f) {
    seen.push_back({kind, &f, f.index, f.screenPosition, f.startedOverGui});
  }
  // Turns the events into short strings such as "down0", kind then finger index, so a whole frame
  // can be compared in one line.
  std::vector<std::string> SeenKinds() const {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.kind + std::to_string(s.index));
    return out;
  }
  /// Runs one frame and returns the events it raised.
  std::vector<std::string> Frame() {
    // Clearing first limits the result to this frame. Tests that call Step directly leave their
    // events in `seen` until the next call of Frame.
    seen.clear();
    Step();
    return SeenKinds();
  }

  TouchInput& touch;
  std::vector<Seen> seen;
};

using Kinds = std::vector<std::string>;

TEST_F(TouchInputTest, AFingerGoesDownIsSetEveryFrameAndGoesUp) {
  // Injected input is queued and takes effect in the next frame's input stage, so no listener has
  // run yet at this point.
  touch.InjectFingerDown(0, {100, 200});
  EXPECT_EQ(Frame(), (Kinds{"down0", "set0"}));
  const Finger* f = touch.FindFinger(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->down && f->set && !f->up);
  EXPECT_EQ(f->startScreenPosition, Vec2(100, 200));
  EXPECT_EQ(f->age, 0.0f);

  EXPECT_EQ(Frame(), (Kinds{"set0"}));  // held still: still raised
  // The delta is measured from the previous frame's position: (110 - 100, 190 - 200) = (10, -10).
  // Age counts from the down frame, so two frames later it is 2/60 s.
  touch.InjectFingerMove(0, {110, 190});
  EXPECT_EQ(Frame(), (Kinds{"set0"}));
  EXPECT_FALSE(f->down);
  EXPECT_EQ(f->screenDelta, Vec2(10, -10));
  EXPECT_NEAR(f->age, 2.0f / 60.0f, 1e-5f);
  EXPECT_EQ(touch.fingers().size(), 1u);

  // In the frame of the lift a held finger raises only "up", with no "set" before it.
  touch.InjectFingerUp(0, {120, 180});
  EXPECT_EQ(Frame(), (Kinds{"up0"}));
  EXPECT_TRUE(f->up && !f->set);
  EXPECT_EQ(f->screenPosition, Vec2(120, 180));
  // The finger leaves the active list in the frame it lifts, but its record stays readable. `up`
  // lasts for that one frame and is cleared by the next.
  EXPECT_TRUE(touch.fingers().empty());
  EXPECT_EQ(Frame(), Kinds{});
  EXPECT_FALSE(f->up);
}

TEST_F(TouchInputTest, ASecondFingerGetsItsOwnRecord) {
  touch.InjectFingerDown(0, {10, 10});
  Step();
  touch.InjectFingerDown(1, {300, 400});
  // Events are grouped by finger, lowest index first: finger 0 finishes before finger 1 goes down.
  EXPECT_EQ(Frame(), (Kinds{"set0", "down1", "set1"}));
  const Finger* first = touch.FindFinger(0);
  const Finger* second = touch.FindFinger(1);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // Entry 1 is "down1", so the listener was given the same record that FindFinger returns.
  EXPECT_EQ(seen[1].finger, second);
  EXPECT_EQ(first->screenPosition, Vec2(10, 10));
  EXPECT_EQ(second->startScreenPosition, Vec2(300, 400));
  EXPECT_EQ(touch.fingers(), (std::vector<const Finger*>{first, second}));

  touch.InjectFingerUp(0);
  EXPECT_EQ(Frame(), (Kinds{"up0", "set1"}));
  EXPECT_EQ(first->screenPosition, Vec2(10, 10));  // lifted in place
}

TEST_F(TouchInputTest, AFingerIndexTouchingAgainReusesItsRecord) {
  touch.InjectFingerDown(0, {10, 10});
  Step();
  const Finger* before = touch.FindFinger(0);
  // Half a second of holding gives the record an age, so the zero checked below shows that a new
  // touch resets it.
  Step(30);
  touch.InjectFingerUp(0, {10, 10});
  Step();
  touch.InjectFingerDown(0, {50, 60});
  Frame();
  // One "down" and one "set" from the last frame. The ASSERT protects the access to entry 0.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].finger, before);  // the same record, so "the holding finger" keeps counting
  EXPECT_EQ(before->startScreenPosition, Vec2(50, 60));
  EXPECT_EQ(before->age, 0.0f);
  EXPECT_TRUE(before->down);
}

TEST_F(TouchInputTest, StartedOverGuiIsDecidedWhenTheTouchBeginsAndKeptWhileItSlides) {
  std::vector<Vec2> asked;
  // Each question is recorded, so the test can tell how often it was asked as well as what was
  // answered.
  touch.SetOverUiTest([&](Vec2 p) {
    asked.push_back(p);
    return p.y > 800;  // a bottom bar
  });
  touch.InjectFingerDown(0, {100, 900});
  Step();
  touch.InjectFingerMove(0, {100, 300});  // slides off the bar
  Step();
  touch.InjectFingerUp(0, {100, 300});
  Frame();
  // One question for the whole touch, at its starting point. Asked again at y = 300 the answer
  // would have been false, yet the "up" event still carries true.
  EXPECT_EQ(asked, (std::vector<Vec2>{{100, 900}}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].overGui);

  touch.InjectFingerDown(0, {100, 300});  // the next touch of the same finger asks again
  Frame();
  EXPECT_FALSE(seen[0].overGui);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(TouchInputTest, ATapShorterThanAFrameIsStillDownSetAndUp) {
  touch.InjectFingerDown(2, {5, 5});
  touch.InjectFingerUp(2, {6, 6});
  // Unlike the lift of a held finger, this one does raise "set", so a listener that only follows
  // "set" still learns of a short tap.
  EXPECT_EQ(Frame(), (Kinds{"down2", "set2", "up2"}));
  EXPECT_EQ(Frame(), Kinds{});
}

TEST_F(TouchInputTest, ASecondTouchOfTheSameFingerWithinAFrameWaitsForTheNextFrame) {
  touch.InjectFingerDown(0, {1, 1});
  touch.InjectFingerUp(0, {1, 1});
  touch.InjectFingerDown(0, {9, 9});
  touch.InjectFingerDown(1, {4, 4});  // queued behind it, so it waits too: order is kept
  EXPECT_EQ(Frame(), (Kinds{"down0", "set0", "up0"}));
  // Both waiting downs arrive together in the second frame. The start position (9, 9) shows that
  // the record now describes the second touch.
  EXPECT_EQ(Frame(), (Kinds{"down0", "set0", "down1", "set1"}));
  EXPECT_EQ(touch.FindFinger(0)->startScreenPosition, Vec2(9, 9));
}

TEST_F(TouchInputTest, MovesAndUpsOfFingersThatAreNotDownAreIgnored) {
  touch.InjectFingerMove(3, {1, 1});
  touch.InjectFingerUp(3, {1, 1});
  EXPECT_EQ(Frame(), Kinds{});
}

TEST_F(TouchInputTest, ANegativeFingerIndexIsRejectedWithAWarning) {
  std::vector<std::string> warnings;
  // The listener refers to a local vector, so it must be removed before that vector goes. It is
  // removed before the frame runs, which also shows that the warning comes from the injecting call
  // itself.
  int id = Log::AddListener([&](const LogLine& l) {
    if (l.level == LogLevel::Warning) warnings.push_back(l.text);
  });
  touch.InjectFingerDown(-1, {1, 1});
  Log::RemoveListener(id);
  EXPECT_EQ(Frame(), Kinds{});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("-1"), std::string::npos);
}

TEST_F(TouchInputTest, KeysArePressedThisFrameHeldAndReleased) {
  // KeyDown and KeyUp are true for one frame around the change, while KeyHeld follows the state
  // for as long as it lasts.
  touch.InjectKey(kKeySpace, true);
  Step();
  EXPECT_TRUE(touch.KeyDown(kKeySpace));
  EXPECT_TRUE(touch.KeyHeld(kKeySpace));
  Step();
  EXPECT_FALSE(touch.KeyDown(kKeySpace));
  EXPECT_TRUE(touch.KeyHeld(kKeySpace));
  touch.InjectKey(kKeySpace, false);
  Step();
  EXPECT_TRUE(touch.KeyUp(kKeySpace));
  EXPECT_FALSE(touch.KeyHeld(kKeySpace));
  // A press and release between two frames still counts as a press in that frame.
  touch.InjectKey(kKeySpace, true);
  touch.InjectKey(kKeySpace, false);
  Step();
  EXPECT_TRUE(touch.KeyDown(kKeySpace));
  EXPECT_TRUE(touch.KeyUp(kKeySpace));
  // Both changes are remembered for the frame, but the held state is the one left after the last
  // of them.
  EXPECT_FALSE(touch.KeyHeld(kKeySpace));
}

// Feeds hand-made SDL events to the same touch layer. The static helpers fill in only the fields
// these tests need and leave the rest zero.
class TouchInputSdlTest : public TouchInputTest {
 protected:
  // Touch events carry fractions of the screen, so a known size is needed to predict pixel
  // positions.
  TouchInputSdlTest() { Screen::Set(540, 960); }
  void Feed(const SDL_Event& e) { touch.HandleSdlEvent(e); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union: motion and button events keep their coordinates in different members,
    // so the type decides which one is filled in.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // x and y are fractions from 0 to 1, unlike the mouse events' pixels.
  static SDL_Event Touch(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A non-zero `repeat` marks a key press that the system generated because the key was held.
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
};

TEST_F(TouchInputSdlTest, TheMouseIsFingerZeroAndCountsOnceEvenWithTouchEventsFromTheMouse) {
  // SDL_HINT_MOUSE_TOUCH_EVENTS=1 sends a finger event (touch id -1) along with every mouse event.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  // This is the same press again as a fraction of the screen. Counted separately it would add a
  // second finger to the frame.
  Feed(Touch(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100 / 540.0f, 200 / 960.0f));
  Feed(Mouse(SDL_MOUSEMOTION, 120, 220));
  Feed(Touch(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 120 / 540.0f, 220 / 960.0f));
  EXPECT_EQ(Frame(), (Kinds{"down0", "set0"}));
  // The move arrived before the frame ran, so even the "down" event already reports the latest
  // position.
  EXPECT_EQ(seen[0].position, Vec2(120, 220));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 130, 230));
  Feed(Touch(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 130 / 540.0f, 230 / 960.0f));
  EXPECT_EQ(Frame(), (Kinds{"up0"}));
  Feed(Mouse(SDL_MOUSEMOTION, 10, 10));  // moving without a button is not a touch
  EXPECT_EQ(Frame(), Kinds{});
}

TEST_F(TouchInputSdlTest, RealTouchesTakeTheLowestFreeIndexFromOneAndMouseEventsMadeFromThemAreDropped) {
  // Index 0 belongs to the mouse, so the first real touch becomes finger 1 whatever id SDL gives
  // it. Its position is 0.5 * 540 = 270 and 0.25 * 960 = 240.
  Feed(Touch(SDL_FINGERDOWN, 7, 1001, 0.5f, 0.25f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));  // SDL's mouse copy of the touch
  Feed(Touch(SDL_FINGERDOWN, 7, 1002, 0.1f, 0.1f));
  EXPECT_EQ(Frame(), (Kinds{"down1", "set1", "down2", "set2"}));
  EXPECT_EQ(seen[0].position, Vec2(270, 240));  // normalised to drawable pixels
  // The frame that follows raises the "up" and frees index 1. Finger 2 is still held and keeps its
  // index.
  Feed(Touch(SDL_FINGERUP, 7, 1001, 0.5f, 0.25f));
  Step();
  Feed(Touch(SDL_FINGERDOWN, 7, 1003, 0.9f, 0.9f));
  EXPECT_EQ(Frame(), (Kinds{"down1", "set1", "set2"}));  // index 1 was free again: its record is reused
}

TEST_F(TouchInputSdlTest, KeyRepeatIsNotAPressAndLosingFocusLetsGoOfEverything) {
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
  Step();
  // The repeat comes a frame after the real press. Treated as a press it would make KeyDown true
  // again.
  Feed(Key(SDL_KEYDOWN, SDLK_SPACE, 1));
  Step();
  EXPECT_FALSE(touch.KeyDown(kKeySpace));
  EXPECT_TRUE(touch.KeyHeld(kKeySpace));

  // After the focus is lost the releases may never arrive, so this one event has to lift the
  // finger and the key, and both count as released in the next frame.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  EXPECT_EQ(Frame(), (Kinds{"up0"}));
  EXPECT_FALSE(touch.KeyHeld(kKeySpace));
  EXPECT_TRUE(touch.KeyUp(kKeySpace));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 5, 5));  // the release arrives late: nothing is down any more
  EXPECT_EQ(Frame(), Kinds{});
}

}  // namespace
}  // namespace engine::test
