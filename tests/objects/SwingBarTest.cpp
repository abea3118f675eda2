// The swing bar in the real game: the shipped character flies, a bar built from its template is put
// beside her, and one of her hands touches it as the physics step would report it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cheer/CheerBodypart.h"
#include "engine/assets/Instantiate.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/LevelMap.h"
#include "objects/SwingBar.h"
#include "tests/cheer/PlayFixture.h"
#include "toolkit/ragdoll/Doll.h"

namespace {

using engine::Vec3;
using QuorvinExtra::PartName;

// Where her hip is on the bar's circle: `angle` degrees as the bar measures it (0 in front, +90 below),
// `distance` units from the bar's axis.
Vec3 OnCircle(float angle, float distance) {
  const float r = angle * engine::math::kDeg2Rad;
  return Vec3(0, -std::sin(r), std::cos(r)) * distance;
}

class SwingBarTest : public cheer::test::PlayFixture {
 protected:
  // Plays the first level up to a secured flight.
  void Fly() {
    StartGame();
    TapAndWaitForLaunch();
    ASSERT_TRUE(StepUntil([this] { return rig()->flipSecured(); }, 1));
  }

  // Builds a bar in the map and moves it so that her hip sits at `offset` from the bar's axis.
  void PlaceBar(const Vec3& offset) {
    if (!bar) {
      engine::GameObject* go = engine::Instantiate("SwingBar", &root()->map->transform());
      ASSERT_NE(go, nullptr);
      bar = go->GetComponent<SwingBar>();
      ASSERT_NE(bar, nullptr);
      bar->OnSpawnedInRoot(root());
    }
    const Vec3 centerFromOrigin = bar->barCenter->position() - bar->transform().position();
    bar->transform().SetPosition(HipBody().position() - offset - centerFromOrigin);
  }

  // She flies, a bar stands at `offset` from her hip, and her left hand touches it.
  void Grab(const Vec3& offset) {
    PlaceBar(offset);
    cheer()->lastJumpedIn = nullptr;  // allows the same bar again in a later round of a table
    Touch(Limb(PartName::LeftHand));
    ASSERT_TRUE(rig()->isTrackObjectControlling());
  }

  engine::Collider& BarCollider() { return *bar->gameObject().GetComponentInChildren<engine::Collider>(); }
  void Touch(CheerBodypart& limb) {
    engine::Collision c;
    c.collider = &BarCollider();
    c.contacts.push_back({limb.transform().position(), Vec3(0, 1, 0), 0, limb.col.Get(), &BarCollider()});
    cheer()->contacts().OnBodypartCollision(limb, c);
  }
  // Her hip as drawn and as her limbs follow it (the body catches up at the next physics step).
  Vec3 HipPosition() { return rig()->doll->hip->transform().position(); }
  Vec3 HipFromBar() { return HipPosition() - bar->barCenter->position(); }
  Vec3 HandsFromHip() {
    return (Limb(PartName::LeftHand).transform().position() + Limb(PartName::RightHand).transform().position()) * 0.5f -
           HipPosition();
  }
  bool GuideShown() { return bar->swingGuide->activeSelf(); }

  SwingBar* bar = nullptr;
};

TEST_F(SwingBarTest, OnlyArmsAndHandsGrabTheBarOtherLimbsAreRecordedAndIgnored) {
  Fly();
  PlaceBar(OnCircle(120, 1.2f));
  const PartName passing[] = {PartName::LeftFoot, PartName::Head, PartName::Hip, PartName::RightUpLeg};
  for (PartName limb : passing) {
    Touch(Limb(limb));
    ASSERT_FALSE(cheer()->collisionHistories().empty());
    const auto& entry = cheer()->collisionHistories().back();
    EXPECT_TRUE(entry.isSkipped) << static_cast<int>(limb);
    EXPECT_EQ(entry.hitObject.Get(), bar);
    EXPECT_FALSE(rig()->isTrackObjectControlling());
    EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
  }
  EXPECT_FALSE(bar->swingRoutine);
  EXPECT_FALSE(HipBody().isKinematic());

  Touch(Limb(PartName::RightHand));
  EXPECT_FALSE(cheer()->collisionHistories().back().isSkipped);
  EXPECT_FALSE(cheer()->collisionHistories().back().isFall);
  EXPECT_TRUE(rig()->isTrackObjectControlling());
  EXPECT_TRUE(bar->swingRoutine);
  EXPECT_TRUE(bar->tapRoutine);
  EXPECT_TRUE(HipBody().isKinematic());  // the rig froze her for the bar
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
}

TEST_F(SwingBarTest, ATapInTheFirstThirdOfASecondIsIgnoredTheFirstTapAfterReleasesHer) {
  Fly();
  Grab(OnCircle(120, 1.2f));
  const int jumps = rig()->flipJumped();
  StepSeconds(0.2);
  Tap();
  EXPECT_TRUE(cheer()->userTapped) << "the tap reached her";
  StepSeconds(0.3);  // past the lock
  EXPECT_FALSE(cheer()->userTapped) << "the lock's end forgot the early tap";
  EXPECT_TRUE(rig()->isTrackObjectControlling());
  EXPECT_TRUE(bar->swingRoutine);
  EXPECT_EQ(rig()->flipJumped(), jumps);

  Tap();
  EXPECT_FALSE(rig()->isTrackObjectControlling());
  EXPECT_FALSE(bar->swingRoutine);
  EXPECT_FALSE(bar->tapRoutine);
  EXPECT_FALSE(HipBody().isKinematic());
  EXPECT_FALSE(GuideShown());
  // Let go and no longer steered: the next frames leave her to the physics.
  const Vec3 released = HipBody().position();
  Step(3);
  EXPECT_GT(glm::length(HipBody().position() - released), 0.0f);
}

TEST_F(SwingBarTest, ReleasedInFrontOfTheBarSheJumpsOnAnywhereElseSheIsFlungAlongHerHipForward) {
  struct Case {
    float angle;
    bool jumps;
  };
  // The window is [-40, 65] degrees; the cases sit just inside and outside its ends.
  const Case cases[] = {{30, true},  {64.9f, true},   {-39.9f, true}, {65.5f, false},
                        {90, false}, {-40.5f, false}, {180, false}};
  Fly();
  PlaceBar(Vec3(0, 0, 5));
  bar->swingSpeed = 0;  // the circle stands still: she stays where she grabbed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Grab(OnCircle(c.angle, 1.2f));
    StepSeconds(0.4);
    ASSERT_NEAR(bar->latestCheerAngle(), c.angle, 1e-3f);
    const Vec3 hipThere = HipPosition();
    const int jumps = rig()->flipJumped();

    cheer()->OnUserTap();
    Step(1);
    ASSERT_FALSE(rig()->isTrackObjectControlling());
    EXPECT_NEAR(glm::length(HipPosition() - hipThere), 0, 1e-4f) << "she leaves from the bar";
    if (c.jumps) {
      EXPECT_EQ(rig()->flipJumped(), jumps + 1);
    } else {
      EXPECT_EQ(rig()->flipJumped(), jumps);
      const Vec3 fling = cheer()->hipForwardLocator->forward() * 4.5f;
      for (PartName limb : {PartName::Hip, PartName::Head, PartName::RightFoot}) {
        EXPECT_NEAR(glm::length(Limb(limb).rb->velocity() - fling), 0, 1e-3f) << static_cast<int>(limb);
      }
    }
  }
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
}

TEST_F(SwingBarTest, EasyLevelsSwingAtThreeQuartersSpeedWithTheGuideOthersAtFullSpeedWithout) {
  struct Case {
    int levelIndex;
    float degreesPerSecond;
    bool guide;
  };
  const Case cases[] = {{0, 202.5f, true}, {9, 202.5f, true}, {10, 270, false}, {12, 270, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelIndex);
    if (!root()) Fly();
    root()->levelIndex = c.levelIndex;
    Grab(OnCircle(150, 1.2f));  // behind and below: she swings forward under the bar
    EXPECT_EQ(GuideShown(), c.guide);
    std::vector<float> angles;
    for (int i = 0; i < 6; ++i) {
      Step(1);
      angles.push_back(bar->latestCheerAngle());
      // The arrow points from the bar at her hip.
      const Vec3 arrow = bar->swingGuideArrow->transform().forward();
      EXPECT_NEAR(glm::length(arrow - glm::normalize(HipFromBar())), 0, 1e-3f);
    }
    for (size_t i = 1; i < angles.size(); ++i) {
      const float perSecond = engine::math::DeltaAngle(angles[i - 1], angles[i]) / static_cast<float>(kFrame);
      EXPECT_NEAR(perSecond, -c.degreesPerSecond, 0.05f) << "frame " << i;
    }
    // Release so the next case grabs again.
    StepSeconds(0.3);
    cheer()->OnUserTap();
    Step(1);
    ASSERT_FALSE(rig()->isTrackObjectControlling());
  }
}

TEST_F(SwingBarTest, AHipThatGrabbedOffTheCircleSlidesOntoItAtOnePointFiveUnitsPerSecond) {
  struct Case {
    float startDistance;
  };
  const float target = 1.2f;  // body 0.45 + arms 0.75
  const float perFrame = 1.5f * static_cast<float>(kFrame);
  Fly();
  for (const Case& c : {Case{2.0f}, Case{0.8f}}) {
    SCOPED_TRACE(c.startDistance);
    Grab(OnCircle(150, c.startDistance));
    float previous = c.startDistance;
    float distance = glm::length(HipFromBar());
    EXPECT_NEAR(std::abs(distance - previous), perFrame, 1e-4f) << "the grab frame already slides";
    for (int i = 0; i < 40; ++i) {
      previous = distance;
      Step(1);
      distance = glm::length(HipFromBar());
      const float expected = std::min(perFrame, std::abs(target - previous));
      EXPECT_NEAR(std::abs(distance - previous), expected, 1e-4f) << "frame " << i;
      EXPECT_LE(std::abs(target - distance), std::abs(target - previous) + 1e-5f) << "frame " << i;
    }
    EXPECT_NEAR(distance, target, 1e-4f);
    cheer()->OnUserTap();
    Step(1);
    ASSERT_FALSE(rig()->isTrackObjectControlling());
  }
}

TEST_F(SwingBarTest, HerBodyTurnsUntilHerArmsPointAtTheBar) {
  Fly();
  PlaceBar(OnCircle(150, 1.2f));
  // Upside down: her arms point away from the bar when she grabs it.
  HipBody().SetRotation(engine::math::AngleAxis(180, Vec3(1, 0, 0)) * engine::math::FromEuler(0, 270, 0));
  Grab(OnCircle(150, 1.2f));
  StepSeconds(0.5);
  for (int i = 0; i < 10; ++i) {
    Step(1);
    // Within the 4 degree dead zone (plus the frame's own swing) while the circle goes on.
    EXPECT_LT(std::abs(engine::math::SignedAngle(HandsFromHip(), -HipFromBar(), Vec3(1, 0, 0))), 4.5f) << i;
  }
}

TEST_F(SwingBarTest, AnUprightArrivalAtTheAimPointPutsHerStretchedHandsOnTheBar) {
  Fly();
  Grab(OnCircle(150, 1.2f));
  StepSeconds(0.3);  // the "straight" pose has been reached
  engine::Transform& hip = rig()->doll->hip->transform();
  const Vec3 handsInHip = hip.InverseTransformDirection(HandsFromHip());
  // Upright is the character's standing hip, under an unturned root.
  const Vec3 uprightHands = engine::math::FromEuler(0, 270, 0) * handsInHip;
  const Vec3 hipAim = bar->JumpIn() + Vec3(0, 1, 0);
  EXPECT_LT(glm::length(hipAim + uprightHands - bar->barCenter->position()), 0.1f);
}

}  // namespace
