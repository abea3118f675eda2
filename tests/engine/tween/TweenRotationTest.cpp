// Rotation tweens: Euler modes, relative turns, quaternions, world and local.

#include "engine/core/GameObject.h"
#include "engine/math/MathUtil.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

// Checks where rotation tweens end and which way they travel to get there. The end orientation
// alone cannot tell a full turn from no turn, so the helper plays a tween frame by frame and sums
// the angles between successive local rotations. The tests compare that sum with the expected
// travel, and the final rotation with the target.
class TweenRotationTest : public TweenFixture {
 protected:
  // Plays the tween to its end and adds up the angle turned frame by frame.
  float TurnedWhilePlaying(Transform& t, Tween tween) {
    float turned = 0;
    Quat last = t.localRotation();
    // Needs a tween that ends by itself; an endless one would keep this loop running.
    while (tween.IsActive()) {
      Step();
      // The angle between two rotations is at most 180 degrees, so a frame must turn less than
      // that to be counted in full. The fastest case here, 720 degrees in 30 frames, turns 24 per
      // frame.
      turned += math::Angle(last, t.localRotation());
      last = t.localRotation();
    }
    return turned;
  }
};

struct TurnCase {
  const char* name;
  Vec3 start;
  Vec3 end;
  RotateMode mode;
  // When set, the end is an amount added to the start instead of a target.
  bool relative;
  float turned;  // total angle travelled, degrees
};

TEST_F(TweenRotationTest, EulerModesTurnTheWayTheySay) {
  // Fast drops whole turns and then takes the shorter side: 810 becomes 90, and -1000 + 3 * 360 =
  // 80. Relative turns keep their full length even in Fast mode.
  const TurnCase cases[] = {
      {"fast takes the short way over 0", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, false, 20},
      {"fast ignores whole extra turns", {0, 0, 0}, {0, 720 + 90, 0}, RotateMode::Fast, false, 90},
      {"fast from negative angles", {0, 0, 0}, {0, -1000, 0}, RotateMode::Fast, false, 80},
      {"beyond360 makes a full turn", {0, 0, 0}, {0, 0, 360}, RotateMode::FastBeyond360, false, 360},
      {"relative full turn", {0, 0, 30}, {0, 0, 360}, RotateMode::Fast, true, 360},
      {"relative two turns backwards", {0, 0, 0}, {0, -720, 0}, RotateMode::Fast, true, 720},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* g = GameObject::Create("spinner");
    Transform& t = g->transform();
    t.SetLocalEulerAngles(c.start);
    Tween tween = Tweens::LocalRotate(t, c.end, 0.5f, c.mode).SetRelative(c.relative).SetEase(Ease::Linear);
    EXPECT_NEAR(TurnedWhilePlaying(t, tween), c.turned, 0.05f);
    Quat expected = math::FromEuler(c.relative ? c.start + c.end : c.end);
    EXPECT_LT(math::Angle(t.localRotation(), expected), 0.01f);
  }
}

TEST_F(TweenRotationTest, FastModeNeverTurnsMoreThanHalfATurnPerAxis) {
  GameObject* g = GameObject::Create("camera");
  Transform& t = g->transform();
  // Every frame a new end, as the camera follow does: none of them may send it the long way round.
  for (float y : {170.0f, 359.0f, 185.0f, -400.0f, 1085.0f}) {
    // Read before the tween plays, because the limit below is measured from this pose. Each pass
    // starts where the previous one ended.
    Vec3 before = t.localEulerAngles();
    Tween tween = Tweens::LocalRotate(t, Vec3(20, y, 0), 0.25f).SetEase(Ease::Linear);
    float turned = TurnedWhilePlaying(t, tween);
    // The shortest way on each axis, added up: from 170 to 359 is 171 degrees backwards, not 189
    // forwards. The sum is an upper limit, as turns about two axes can combine into a smaller one.
    float expected = std::abs(math::DeltaAngle(before.x, 20)) + std::abs(math::DeltaAngle(before.y, y));
    EXPECT_LE(turned, expected + 0.05f) << "to y " << y;
    EXPECT_LE(turned, 360.0f);
  }
}

TEST_F(TweenRotationTest, WorldRotationIsReachedUnderARotatedParent) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  GameObject* child = GameObject::Create("child", &parent->transform());
  // The parent is turned by 90 degrees, so writing these angles as the local rotation would miss
  // the world target.
  Tweens::Rotate(child->transform(), Vec3(30, 45, 0), 0.5f);
  StepSeconds(0.5);
  EXPECT_LT(math::Angle(child->transform().rotation(), math::FromEuler(30, 45, 0)), 0.01f);
}

TEST_F(TweenRotationTest, QuaternionTweensTakeTheShortestWay) {
  GameObject* g = GameObject::Create("g");
  Transform& t = g->transform();
  Quat end = math::AngleAxis(270, Vec3(0, 1, 0));  // shortest: 90 degrees the other way
  Tween tween = Tweens::LocalRotateQuaternion(t, end, 0.5f).SetEase(Ease::Linear);
  StepSeconds(0.25);
  EXPECT_LT(math::Angle(t.localRotation(), math::AngleAxis(-45, Vec3(0, 1, 0))), 0.01f);
  // The helper counts from the current rotation, so only the second half of the 90 degrees is
  // left.
  EXPECT_NEAR(TurnedWhilePlaying(t, tween), 45.0f, 0.05f);
  EXPECT_LT(math::Angle(t.localRotation(), end), 0.01f);
}

}  // namespace
}  // namespace engine::test
