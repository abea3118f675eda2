// Punch tweens: a decaying swing around the start that lands exactly on it.

#include "engine/core/GameObject.h"
#include "engine/tween/PunchPath.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

class PunchTest : public TweenFixture {};

TEST(PunchPathTest, SwingsOutThenBackWithDecayingStrength) {
  const Vec3 punch(0, 2, 0);
  const int n = PunchPath::Swings(10, 1.0f);
  ASSERT_EQ(n, 10);
  // Swing i lasts in proportion to i + 1, so it ends (i + 1)(i + 2) / (n(n + 1)) of the way through.
  auto swingEnd = [n](int i) { return static_cast<float>((i + 1) * (i + 2)) / static_cast<float>(n * (n + 1)); };
  EXPECT_EQ(PunchPath::Offset(punch, 10, 1, 1, 0), Vec3(0));
  EXPECT_NEAR(PunchPath::Offset(punch, 10, 1, 1, swingEnd(0)).y, 2.0f, 1e-4f);
  EXPECT_NEAR(PunchPath::Offset(punch, 10, 1, 1, swingEnd(1)).y, -1.8f, 1e-4f);
  EXPECT_NEAR(PunchPath::Offset(punch, 10, 1, 1, swingEnd(2)).y, 1.6f, 1e-4f);
  EXPECT_NEAR(PunchPath::Offset(punch, 10, 0.5f, 1, swingEnd(1)).y, -0.9f, 1e-4f);  // elasticity halves it
  EXPECT_EQ(PunchPath::Offset(punch, 10, 1, 1, 1), Vec3(0));
}

TEST(PunchPathTest, ShortPunchesStillSwingTwice) {
  EXPECT_EQ(PunchPath::Swings(3, 0.35f), 2);
  EXPECT_EQ(PunchPath::Swings(10, 0.3f), 3);
  EXPECT_EQ(PunchPath::Swings(0, 1.0f), 2);
}

struct PunchCase {
  Vec3 punch;
  float duration;
  int vibrato;
  float elasticity;
};

TEST_F(PunchTest, OscillatesAroundTheStartAndReturnsExactlyToIt) {
  const PunchCase cases[] = {
      {{0, 0.35f, 0}, 0.7f, 10, 1},
      {{0.2f, 0.2f, 0.2f}, 0.3f, 10, 1},
      {{0.65f, 0.65f, 0.65f}, 0.3f, 3, 1},
      {{1, 0, -1}, 0.5f, 7, 0},
  };
  for (const PunchCase& c : cases) {
    SCOPED_TRACE(c.duration);
    GameObject* g = GameObject::Create("model");
    Transform& t = g->transform();
    const Vec3 start(1.5f, -2.25f, 3.125f);
    t.SetLocalPosition(start);
    Tween tween = Tweens::PunchPosition(t, c.punch, c.duration, c.vibrato, c.elasticity).SetUpdate(UpdateType::Manual);
    float furthest = 0, behind = 0;
    int crossings = 0;
    float lastSide = 0;
    const Vec3 dir = glm::normalize(c.punch);
    while (tween.IsActive()) {
      Tweens::ManualUpdate(0.001f, 0.001f);  // fine steps to see the swings
      float along = glm::dot(t.localPosition() - start, dir);
      furthest = std::max(furthest, along);
      behind = std::min(behind, along);
      float side = along > 1e-5f ? 1.0f : (along < -1e-5f ? -1.0f : 0.0f);
      if (side != 0 && lastSide != 0 && side != lastSide) ++crossings;
      if (side != 0) lastSide = side;
    }
    EXPECT_EQ(t.localPosition(), start);  // exactly
    EXPECT_NEAR(furthest, glm::length(c.punch), 1e-3f);
    const int swings = PunchPath::Swings(c.vibrato, c.duration);
    if (c.elasticity == 0) {
      EXPECT_GT(behind, -1e-5f);
      EXPECT_EQ(crossings, 0);
    } else {
      // Out, then every swing but the last crosses the start.
      EXPECT_EQ(crossings, swings - 2);
      if (swings > 2) {
        EXPECT_LT(behind, -0.5f * glm::length(c.punch));
      }
    }
  }
}

TEST_F(PunchTest, ScalePunchReturnsToItsScaleAndIgnoresTheEase) {
  GameObject* g = GameObject::Create("counter");
  Transform& t = g->transform();
  t.SetLocalScale(Vec3(2));
  Tweens::PunchScale(t, Vec3(0.2f), 0.5f, 7, 1).SetEase(Ease::InBack);
  Vec3 mid;
  for (int i = 0; i < 30; ++i) {
    Step();
    if (i == 0) mid = t.localScale();
  }
  EXPECT_GT(mid.x, 2.0f);  // InBack would first dip below the start; a punch jolts out at once
  EXPECT_EQ(t.localScale(), Vec3(2));
}

}  // namespace
}  // namespace engine::test
