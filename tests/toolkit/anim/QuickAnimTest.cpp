// The designers' small animations: each remembers its start when enabled, animates on the game clock,
// and gives the start back when disabled.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "tests/engine/core/CoreFixture.h"
#include "toolkit/anim/Mover.h"
#include "toolkit/anim/Pulser.h"
#include "toolkit/anim/Roller.h"
#include "toolkit/anim/Spinner.h"
#include "toolkit/anim/Tilter.h"
#include "toolkit/anim/Zoomer.h"

namespace QuorvinExtra {
namespace {

using engine::Vec3;

// Builds one prop per animation and advances the game clock in seconds, so the tests can state
// times the way the components do.
class QuickAnimTest : public engine::test::CoreFixture {
 protected:
  template <class T>
  T* Make(const Vec3& position = Vec3(0)) {
    // The object is switched off before the component is added, so enabling waits until the test
    // has set the fields. Otherwise the component would start with its defaults and remember the
    // wrong start.
    engine::GameObject* g = engine::GameObject::Create("Prop");
    g->transform().SetLocalPosition(position);
    g->SetActive(false);
    T* c = g->AddComponent<T>();
    return c;
  }
  // Frames run at 60 a second. Adding 0.5 makes the cast round instead of truncate, so a product
  // just under a whole number does not lose a frame; 0.75 s are 45 frames.
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(QuickAnimTest, AMoverGoesOutAndBackAndOneWithNoWayToGoStays) {
  Mover* m = Make<Mover>(Vec3(1, 0, 0));
  m->timeMode = Mover::TimeMode::TimeBased;
  // The offset is relative to the start, so x stays at 1 while y travels from 0 to 2 and back. One
  // way takes the full time of 1 s, a round trip 2 s.
  m->targetOffset = Vec3(0, 2, 0);
  m->time = 1;
  m->gameObject().SetActive(true);
  Seconds(0.5);
  EXPECT_NEAR(m->transform().localPosition().y, 1.0f, 0.05f) << "half way out";
  Seconds(0.5);
  EXPECT_NEAR(m->transform().localPosition().y, 2.0f, 0.05f) << "at the far end after one way";
  Seconds(1.0);
  EXPECT_NEAR(m->transform().localPosition().y, 0.0f, 0.05f) << "and back";
  m->gameObject().SetActive(false);
  EXPECT_EQ(m->transform().localPosition(), Vec3(1, 0, 0)) << "disabled: back at its start";

  // Zero time and zero offset both threaten a division by zero in the progress along the way. The
  // exact comparison below also fails if the position has turned into NaN.
  for (const auto mode : {Mover::TimeMode::TimeBased, Mover::TimeMode::SpeedBased}) {
    Mover* still = Make<Mover>(Vec3(3, 0, 0));
    still->timeMode = mode;
    still->time = 0;
    still->targetOffset = mode == Mover::TimeMode::SpeedBased ? Vec3(0) : Vec3(0, 1, 0);
    still->gameObject().SetActive(true);
    Seconds(0.7);
    EXPECT_EQ(still->transform().localPosition(), Vec3(3, 0, 0)) << "zero time or zero offset: it stays";
  }
}

TEST_F(QuickAnimTest, APulserPeaksHalfWayThroughItsTimeAndTurnsOffBackToItsScale) {
  Pulser* p = Make<Pulser>();
  p->time = 1;
  // Reaching 1 at 0.5 s puts the peak in the middle of the pulse, and the way back mirrors it.
  p->easeCurve.keys = {{0, 0}, {0.5f, 1}};  // the curve is read over [0, time / 2]
  p->gameObject().SetActive(true);
  Seconds(0.5);
  EXPECT_NEAR(p->transform().localScale().x, 1.15f, 0.01f);
  Seconds(0.5);
  EXPECT_NEAR(p->transform().localScale().x, 1.0f, 0.01f);
  Seconds(0.25);
  // No frame is stepped afterwards, so the scale and the enabled flag have to change within the
  // call itself.
  p->TurnOff(true);
  EXPECT_EQ(p->transform().localScale(), Vec3(1));
  EXPECT_FALSE(p->enabled());
}

TEST_F(QuickAnimTest, ARollerTurnsByItsAngleRestsAndIsRestoredWhenDisabledAndRestartedWhenEnabled) {
  Roller* r = Make<Roller>();
  r->angle = Vec3(0, 90, 0);
  // A roll of 0.5 s and a rest of 0.5 s make a cycle of 1 s. The checks at 0.75 s and 1.75 s fall
  // in the middle of a rest, where a frame more or less does not matter.
  r->singleDuration = 0.5f;
  r->interval = 0.5f;
  r->gameObject().SetActive(true);
  Seconds(0.75);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 90.0f, 0.5f) << "one roll, then the rest";
  Seconds(1.0);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 180.0f, 0.5f) << "each roll carries on from the last";
  r->gameObject().SetActive(false);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 0.0f, 0.01f) << "disabled: its start rotation";
  // The second run must end at 90 again and not at 270, which proves that enabling starts from the
  // restored rotation and drops the old progress.
  r->gameObject().SetActive(true);
  Seconds(0.75);
  EXPECT_NEAR(r->transform().localEulerAngles().y, 90.0f, 0.5f) << "re-enabled: it rolls again from the start";
}

TEST_F(QuickAnimTest, ASpinnerAndATilterTurnByTheirSpeedsAndComeBackWhenDisabled) {
  Spinner* s = Make<Spinner>();
  s->axis = Vec3(0, 1, 0);
  s->speed = 90;
  s->gameObject().SetActive(true);
  Seconds(1.0);
  // One frame turns the spinner by 90 / 60 = 1.5 degrees, so the tolerance of 2 allows for being a
  // frame off.
  EXPECT_NEAR(s->transform().localEulerAngles().y, 90.0f, 2.0f);
  s->gameObject().SetActive(false);
  EXPECT_NEAR(s->transform().localEulerAngles().y, 0.0f, 0.01f);

  Tilter* t = Make<Tilter>();
  t->axis = Vec3(0, 0, 1);
  t->range = 10;
  // The tilt follows a sine whose phase grows by the speed in degrees: after 1 s the phase is 90
  // and the tilt 10 * 1, after 3 s it is 270 and the tilt -10. Euler angles are read back as
  // positive, hence 350.
  t->speed = 90;  // a quarter of a wave a second
  t->gameObject().SetActive(true);
  Seconds(1.0);
  EXPECT_NEAR(t->transform().localEulerAngles().z, 10.0f, 0.5f) << "at the top of the wave";
  Seconds(2.0);
  EXPECT_NEAR(t->transform().localEulerAngles().z, 350.0f, 0.5f) << "at the bottom, 10 degrees the other way";
}

TEST_F(QuickAnimTest, AZoomerPopsInFromNothingEveryTimeItIsEnabled) {
  Zoomer* z = Make<Zoomer>();
  // Set while the object is still off, because this is the scale the zoomer has to remember and
  // grow to.
  z->transform().SetLocalScale(Vec3(2));
  z->time = 0.5f;
  int started = 0, completed = 0;
  // The listeners are added before the object is switched on, since the start is reported once the
  // animation begins.
  z->onStart.Add([&] { ++started; });
  z->onComplete.Add([&] { ++completed; });
  z->gameObject().SetActive(true);
  // Checked before any frame runs: the prop must not flash up at full size first.
  EXPECT_EQ(z->transform().localScale(), Vec3(0));
  Seconds(0.6);
  EXPECT_NEAR(z->transform().localScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(completed, 1);
  z->gameObject().SetActive(false);
  z->gameObject().SetActive(true);
  // After 0.1 of 0.5 s the scale is still on its way up. Leaving it there would make the next
  // enabling remember a wrong full size.
  Seconds(0.1);
  z->gameObject().SetActive(false);  // cut short: the real scale comes back
  EXPECT_NEAR(z->transform().localScale().x, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace QuorvinExtra
