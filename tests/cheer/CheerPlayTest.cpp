// The cheerleader's rules in real play: the shipped first levels, the real character and physics, the
// player's taps and holds through the touch layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerLook.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/LevelMap.h"
#include "game/StackLocator.h"
#include "objects/EdibleObject.h"
#include "objects/Ground.h"
#include "objects/TrackObject.h"
#include "tests/cheer/PlayFixture.h"
#include "toolkit/TrajectoryCalculator.h"
#include "toolkit/ragdoll/Doll.h"
#include "world/CameraController.h"

namespace {

using engine::Vec3;
using QuorvinExtra::PartName;

class CheerPlayTest : public cheer::test::PlayFixture {
 protected:
  engine::ConfigurableJoint& HipJoint() { return *rig()->doll->hip->joint; }
  // A contact of one of her limbs with `other`, as the physics step delivers it.
  void Touch(CheerBodypart& limb, engine::Collider& other) {
    engine::Collision c;
    c.collider = &other;
    c.contacts.push_back({limb.transform().position(), Vec3(0, 1, 0), 0, limb.col.Get(), &other});
    cheer()->contacts().OnBodypartCollision(limb, c);
  }
  engine::Collider& GroundCollider() {
    Ground* ground = root()->map->gameObject().GetComponentInChildren<Ground>();
    return *ground->gameObject().GetComponent<engine::Collider>();
  }
  // Her judged contacts with the track, the ground and the stack: the coins she collects on the way are
  // in her history too.
  std::vector<Cheerleader::CollisionHistoryData> Judged() {
    std::vector<Cheerleader::CollisionHistoryData> out;
    for (const auto& h : cheer()->collisionHistories()) {
      if (!dynamic_cast<const EdibleObject*>(h.hitObject.Get())) out.push_back(h);
    }
    return out;
  }
  // Waits through the spin boost after the first launch.
  void WaitUntilSecured() {
    ASSERT_TRUE(StepUntil([this] { return rig()->flipSecured(); }, 1));
  }
};

TEST_F(CheerPlayTest, TapsCountFromTheFrameAfterTheLevelStartsAndOnlyOnceSheIsReady) {
  ASSERT_NE(engine::Instantiate(GameScene::kTemplate), nullptr);
  Step(1);  // the controller's first frame plays the level
  ASSERT_NE(root(), nullptr);
  EXPECT_FALSE(root()->isReady);
  Step(1);
  EXPECT_TRUE(root()->isReady);
  // Her spawn animation is still playing: the tap does nothing.
  ASSERT_FALSE(cheer()->isReadyToBegin());
  Tap();
  EXPECT_FALSE(cheer()->hasBegun());
  ASSERT_TRUE(StepUntil([this] { return cheer()->isReadyToBegin(); }, 3));
  Tap();
  EXPECT_TRUE(cheer()->hasBegun());
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Running);
}

TEST_F(CheerPlayTest, TheLaunchAimsAnArcFiveHighOnTheFirstLevelThatPassesOneAboveTheFirstPad) {
  StartGame();
  TapAndWaitForLaunch();
  // The frame she launched: every limb moves with the solver's start velocity towards the pad.
  const TrackObject& pad = *root()->map->trackObjects.front();
  const Vec3 to = pad.JumpIn() + Vec3(0, 1, 0);
  const Vec3 from = HipBody().position();
  float time = 0;
  const Vec3 expected =
      QuorvinExtra::TrajectoryCalculator::CalculateStartVelocity(from, to, 5, engine::Physics::gravity().y, time);
  EXPECT_FLOAT_EQ(rig()->GetFlipJumpHeight(), 5);
  EXPECT_NEAR(glm::length(HipBody().velocity() - expected), 0, 1e-3f);
  EXPECT_FLOAT_EQ(rig()->flips(), 0.5f);
  EXPECT_EQ(rig()->flipJumped(), 1);
  // Without a hold, her hip still passes close above the pad's aim point.
  float closest = 1e9f;
  for (int i = 0; i < static_cast<int>(time * 60) + 30 && Judged().empty(); ++i) {
    Step(1);
    closest = std::min(closest, glm::length(HipBody().position() - to));
  }
  EXPECT_LT(closest, 0.5f);
}

TEST_F(CheerPlayTest, TheSpinBoostRunsAtFullCurlThenTheHoldTakesOverAtNineUpAndThreeDown) {
  StartGame();
  TapAndWaitForLaunch();
  EXPECT_FALSE(rig()->flipSecured());
  EXPECT_FLOAT_EQ(HipJoint().targetAngularVelocity.z, -5.25f);  // full curl, with no finger down
  WaitUntilSecured();
  EXPECT_FLOAT_EQ(rig()->flipCurlRatio(), 0);
  FingerDown();
  std::vector<float> ratios;
  for (int i = 0; i < 8; ++i) {
    Step(1);
    ratios.push_back(rig()->flipCurlRatio());
  }
  FingerUp();
  for (int i = 0; i < 4; ++i) {
    Step(1);
    ratios.push_back(rig()->flipCurlRatio());
  }
  // 9 per second up (0.15 a frame) to the full curl, then 3 per second down.
  const float expected[] = {0.15f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f, 1, 1, 0.95f, 0.9f, 0.85f, 0.8f};
  for (size_t i = 0; i < ratios.size(); ++i) EXPECT_NEAR(ratios[i], expected[i], 1e-4f) << "frame " << i;
  EXPECT_EQ(HipJoint().targetAngularVelocity, Vec3(0));  // released: no motor
}

TEST_F(CheerPlayTest, ALevelsOwnSpinPowerDrivesTheSpinMotorInPlaceOfTheRigs) {
  struct Case {
    float spinPower;
    float motor;  // the hip's target spin at full curl, joint space: -0.01 x the power
  };
  const Case cases[] = {{0, -5.25f}, {200, -2.0f}, {-50, -5.25f}};  // none or a negative one: the rig's 525
  StartGame();
  ASSERT_NE(root()->level, nullptr);
  for (const Case& c : cases) {
    // The level asset as loaded for this engine; a fresh cheerleader launches with its new value.
    const_cast<Level*>(root()->level)->spinPower = c.spinPower;
    if (&c != &cases[0]) root()->ManualReplay();
    TapAndWaitForLaunch();
    EXPECT_FLOAT_EQ(HipJoint().targetAngularVelocity.z, c.motor) << "spin power " << c.spinPower;
    WaitUntilSecured();
    FingerDown();
    Step(8);  // full curl
    EXPECT_FLOAT_EQ(HipJoint().targetAngularVelocity.z, c.motor) << "spin power " << c.spinPower;
    FingerUp();
  }
}

TEST_F(CheerPlayTest, ALevelsOwnStraightDampDampsHerOnceReleasedAndTheHoldKeepsTheCurledDrive) {
  struct Case {
    float straightDamp;
    float damper;  // the hip drive's damper while she is straight
  };
  const Case cases[] = {{0, 3}, {20, 20}, {-5, 3}};  // none or a negative one: the rig's flipOffDrive
  StartGame();
  ASSERT_NE(root()->level, nullptr);
  for (const Case& c : cases) {
    const_cast<Level*>(root()->level)->straightDamp = c.straightDamp;
    if (&c != &cases[0]) root()->ManualReplay();
    TapAndWaitForLaunch();
    EXPECT_FLOAT_EQ(HipJoint().angularYZDrive.positionDamper, 10) << "boost, straight damp " << c.straightDamp;
    WaitUntilSecured();
    EXPECT_FLOAT_EQ(HipJoint().angularYZDrive.positionDamper, c.damper) << "straight damp " << c.straightDamp;
    FingerDown();
    Step(2);
    EXPECT_FLOAT_EQ(HipJoint().angularYZDrive.positionDamper, 10) << "held, straight damp " << c.straightDamp;
    FingerUp();
    Step(2);
    EXPECT_FLOAT_EQ(HipJoint().angularYZDrive.positionDamper, c.damper) << "released, straight damp " << c.straightDamp;
  }
}

TEST_F(CheerPlayTest, AConclusionRightAfterTheLaunchReportsOneFlip) {
  StartGame();
  TapAndWaitForLaunch();
  rig()->ConcludeFlipJump();
  EXPECT_EQ(rig()->flipsCounted(), 1);
}

TEST_F(CheerPlayTest, ArmsOnTheGroundNeverMakeHerFallAnyOtherLimbDoes) {
  StartGame();
  TapAndWaitForLaunch();
  WaitUntilSecured();
  for (PartName arm : {PartName::LeftHand, PartName::RightForeArm, PartName::LeftShoulder}) {
    Touch(Limb(arm), GroundCollider());
    EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
  }
  EXPECT_TRUE(Judged().empty());
  Touch(Limb(PartName::Spine1), GroundCollider());
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Fallen);
  ASSERT_EQ(Judged().size(), 1u);
  EXPECT_TRUE(Judged()[0].isFall);
  EXPECT_EQ(gc()->flow().state(), GameController::State::Ended);  // the fall lost the level
}

TEST_F(CheerPlayTest, AFallenCheerleaderStillCrashesTheStackButOnlyOnce) {
  StartGame();
  TapAndWaitForLaunch();
  WaitUntilSecured();
  Touch(Limb(PartName::LeftFoot), GroundCollider());
  ASSERT_EQ(rig()->currentState(), CheerRig::State::Fallen);
  ASSERT_FALSE(root()->stack().stackedCheerleaders.empty());
  Cheerleader& below = *root()->stack().stackedCheerleaders.front();
  engine::Collider& theirHead = *below.bodyparts()[5]->col;
  Touch(Limb(PartName::Head), theirHead);
  EXPECT_TRUE(cheer()->hasCrashed());
  Touch(Limb(PartName::Hip), theirHead);
  int crashes = 0;
  for (const auto& h : cheer()->collisionHistories()) crashes += h.isCrash ? 1 : 0;
  EXPECT_EQ(crashes, 1);
  EXPECT_EQ(below.rigState(), CheerRig::State::Fallen);  // the stack collapses
}

}  // namespace

namespace {

class CheerContactTest : public CheerPlayTest {
 protected:
  engine::Collider& PadCollider(int i) {
    return *root()->map->trackObjects[static_cast<size_t>(i)]->gameObject().GetComponentInChildren<engine::Collider>();
  }
  engine::Collider& StackTrigger() {
    return *root()->stack().stackLocator->gameObject().GetComponentInChildren<engine::Collider>();
  }
};

TEST_F(CheerContactTest, ArmsPassOverAPadTheNextLimbJumpsInAndThePadIsJudgedOnce) {
  StartGame();
  TapAndWaitForLaunch();
  WaitUntilSecured();
  Touch(Limb(PartName::LeftHand), PadCollider(0));
  EXPECT_EQ(rig()->flipJumped(), 1);
  ASSERT_EQ(Judged().size(), 1u);
  EXPECT_TRUE(Judged()[0].isSkipped);
  Touch(Limb(PartName::RightFoot), PadCollider(0));
  EXPECT_EQ(rig()->flipJumped(), 2);  // thrown on towards the next pad
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
  Touch(Limb(PartName::Head), PadCollider(0));  // the same pad again: not judged
  EXPECT_EQ(Judged().size(), 2u);
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
}

TEST_F(CheerContactTest, LandingHeadFirstOnAPadIsARefusedJumpInAndAFall) {
  StartGame();
  TapAndWaitForLaunch();
  WaitUntilSecured();
  Touch(Limb(PartName::Neck), PadCollider(0));
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Fallen);
  ASSERT_EQ(Judged().size(), 1u);
  EXPECT_TRUE(Judged()[0].isFall);
  EXPECT_GT(HipBody().velocity().y, 10);  // thrown up limp
}

TEST_F(CheerContactTest, AfterTheFirstLevelOnlyTheLegsMayLandOnTheStack) {
  StartAtLevel(1);
  TapAndWaitForLaunch();
  WaitUntilSecured();
  // Just launched she is still upright, well inside the angle window.
  cheer()->contacts().OnBodypartTrigger(Limb(PartName::RightHand), StackTrigger());
  cheer()->contacts().OnBodypartTrigger(Limb(PartName::Hip), StackTrigger());
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Flipping);
  const size_t before = root()->stack().stackedCheerleaders.size();
  cheer()->contacts().OnBodypartTrigger(Limb(PartName::LeftFoot), StackTrigger());
  EXPECT_EQ(rig()->currentState(), CheerRig::State::Stacked);
  EXPECT_EQ(root()->stack().stackedCheerleaders.size(), before + 1);
  EXPECT_TRUE(cheer()->collisionHistories().back().isStack);
}

TEST_F(CheerContactTest, OnBonusLevelsTheArcIsAThirdOfTheDistanceAndNeverBelowFourPointTwo) {
  GamePrefs::SetBonusLevelProgress(1);  // the latest level is the first bonus level
  StartGame();
  ASSERT_EQ(root()->levelType, Level::Type::Bonus);
  TapAndWaitForLaunch();
  const Vec3 to = root()->map->trackObjects.front()->JumpIn() + Vec3(0, 1, 0);
  const Vec3 from = HipBody().position();
  const float flat = glm::length(engine::Vec2(to.x - from.x, to.z - from.z));
  float time = 0;
  const Vec3 expected = QuorvinExtra::TrajectoryCalculator::CalculateStartVelocity(
      from, to, std::max(12.0f, flat) * 0.35f, engine::Physics::gravity().y, time);
  EXPECT_NEAR(glm::length(HipBody().velocity() - expected), 0, 1e-3f);
  EXPECT_FLOAT_EQ(engine::Physics::gravity().y, -2.75f);
}

TEST_F(CheerContactTest, HalfTurnsCountFromAHalfSoTheFirstFlipIsReportedAfterHalfATurn) {
  StartGame();
  TapAndWaitForLaunch();
  WaitUntilSecured();
  // Hold her still and turn the hip forward by hand, ten degrees a frame, from 10 degrees past upright so
  // the half turn does not cross the Euler wrap (a frame across it counts nothing).
  rig()->doll->Solidify(true);
  engine::Transform& hip = rig()->doll->hip->transform();
  hip.SetRotation(engine::math::AngleAxis(10, Vec3(1, 0, 0)) * engine::math::FromEuler(0, 270, 0));
  Step(3);
  const float start = rig()->flips();
  for (int i = 0; i < 18; ++i) {
    hip.SetRotation(engine::math::AngleAxis(10, Vec3(1, 0, 0)) * hip.rotation());
    Step(1);
  }
  Step(3);  // the kinematic body takes its transform at the next physics steps
  EXPECT_NEAR(rig()->flips() - start, 0.5f, 0.01f);
  EXPECT_EQ(cheer()->flips(), 1);  // 0.5 + half a turn
}

}  // namespace

namespace {

// A collectible that only remembers what was shown.
class TestEdible : public EdibleObject {
 public:
  int respawns = 0;
  int eaten = 0;

 protected:
  void OnRespawnBehavior() override { ++respawns; }
  void OnEatenBehavior() override { ++eaten; }
};

TEST_F(CheerContactTest, CollectiblesAreEatenWhileRunningAndFlyingButNeverByAStackedMember) {
  StartGame();
  engine::GameObject* go = engine::GameObject::Create("Edible");
  auto* edible = go->AddComponent<TestEdible>();
  auto* trigger = go->AddComponent<engine::SphereCollider>(0.5f);
  trigger->isTrigger = true;
  ASSERT_TRUE(StepUntil([this] { return cheer()->isReadyToBegin(); }, 3));
  Tap();
  ASSERT_EQ(rig()->currentState(), CheerRig::State::Running);
  cheer()->contacts().OnBodypartTrigger(Limb(PartName::LeftFoot), *trigger);
  EXPECT_TRUE(edible->IsEaten());
  EXPECT_EQ(edible->eaten, 1);
  ASSERT_EQ(cheer()->collisionHistories().size(), 1u);
  EXPECT_EQ(cheer()->collisionHistories()[0].hitObject.Get(), edible);
  cheer()->contacts().OnBodypartTrigger(Limb(PartName::RightFoot), *trigger);  // already eaten
  EXPECT_EQ(edible->eaten, 1);

  edible->Respawn();
  Cheerleader& stacked = *root()->stack().stackedCheerleaders.front();
  stacked.contacts().OnBodypartTrigger(static_cast<CheerBodypart&>(*stacked.bodyparts().front().Get()), *trigger);
  EXPECT_FALSE(edible->IsEaten());
}

}  // namespace

namespace {

class CameraPlayTest : public CheerPlayTest {
 protected:
  CameraController& camera() { return *CameraController::Current(); }
  Vec3 CameraPosition() { return camera().cam->transform().position(); }
  // Where the camera would stand for her now, without look-ahead.
  Vec3 FramingFor(Cheerleader& c) {
    Vec3 at, euler;
    camera().Framing(c.positionForCamera(), c.transform().forward(), root()->GetCurrentCameraExtraFactor(), false, at,
                     euler);
    return at;
  }
};

TEST_F(CameraPlayTest, TheFirstCheerleaderIsFramedAtOnceTheNextOnesAreGlidedTo) {
  StartGame();
  EXPECT_LT(glm::length(CameraPosition() - FramingFor(*cheer())), 0.05f);
  // A landing, then the next round: the camera starts from the stack and glides back to the start.
  cheer()->DebugStack(MedalType::Gold);
  StepSeconds(2);
  const Vec3 before = CameraPosition();
  gc()->OnContinuePressed();
  Step(1);
  Cheerleader& next = *cheer();
  EXPECT_GT(glm::length(CameraPosition() - FramingFor(next)), 1.0f);
  EXPECT_LT(glm::length(CameraPosition() - before), glm::length(FramingFor(next) - before));
  StepSeconds(1.5);
  EXPECT_LT(glm::length(CameraPosition() - FramingFor(next)), 0.1f);
}

TEST_F(CameraPlayTest, TheStandFramingFadesOutWithTheRunAndIsGoneOnceSheJumps) {
  StartGame();
  EXPECT_FLOAT_EQ(root()->GetCurrentCameraExtraFactor(), 1);
  ASSERT_TRUE(StepUntil([this] { return cheer()->isReadyToBegin(); }, 3));
  Tap();
  StepSeconds(1.6);  // half of the 3.2 s run
  EXPECT_NEAR(root()->GetCurrentCameraExtraFactor(), 0.5f, 0.03f);
  EXPECT_NEAR(root()->GetCurrentCameraExtraFactor(), 1 - rig()->runRatio(), 1e-6f);
  ASSERT_TRUE(StepUntil([this] { return rig()->currentState() == CheerRig::State::Flipping; }, 3));
  EXPECT_FLOAT_EQ(root()->GetCurrentCameraExtraFactor(), 0);
}

}  // namespace

namespace {

TEST_F(CheerPlayTest, HerFaceSmilesOnTheRunIsFocusedInFlightAndSurprisedByAFall) {
  StartGame();
  CheerLook look(*cheer());
  EXPECT_EQ(look.expression(), CheerLook::Expression::Smile);
  TapAndWaitForLaunch();
  Step(1);
  EXPECT_EQ(look.expression(), CheerLook::Expression::Focused);
  EXPECT_TRUE(look.renderer()->SubmeshVisible("Brows.Focused"));
  EXPECT_FALSE(look.renderer()->SubmeshVisible("Brows"));
  WaitUntilSecured();
  EXPECT_EQ(look.expression(), CheerLook::Expression::Focused) << "through the flip";
  Touch(Limb(PartName::LeftFoot), GroundCollider());
  ASSERT_EQ(rig()->currentState(), CheerRig::State::Fallen);
  Step(2);
  EXPECT_EQ(look.expression(), CheerLook::Expression::Surprise);
  EXPECT_TRUE(look.renderer()->SubmeshVisible("Brows"));
  EXPECT_FALSE(look.renderer()->SubmeshVisible("Brows.Focused"));
}

TEST_F(CheerPlayTest, InFlightHerHeadIsDrawnTurnedTowardsTheCameraWhileItsBodyIsLeftAsSimulated) {
  StartGame();
  CheerFace* face = cheer()->GetComponent<CheerFace>();
  ASSERT_NE(face, nullptr);
  Step(30);
  EXPECT_EQ(face->turnWeight(), 0.0f) << "no turn on the ground";
  TapAndWaitForLaunch();
  FingerDown();  // held, she turns over through the flight, her face passing the camera's side
  engine::Transform& head = Limb(PartName::Head).transform();
  engine::RenderSystem& render = engine::RenderSystem::Current();
  auto away = [&](const engine::Quat& turn, const Vec3& at) {
    const Vec3 view = glm::normalize(render.mainCamera()->transform().position() - at);
    return glm::degrees(std::acos(std::clamp(glm::dot(turn * Vec3(0, 0, 1), view), -1.0f, 1.0f)));
  };
  int turnedFrames = 0, sideFrames = 0;
  float most = 0;
  for (int i = 0; i < 90 && rig()->currentState() != CheerRig::State::Fallen && !cheer()->isStacked(); ++i) {
    Step(1);
    ASSERT_NE(render.mainCamera(), nullptr);
    const engine::Mat4 drawn = render.drawOffsets.DrawMatrix(head);
    const float simulated = away(head.rotation(), head.position());
    const float shown = away(glm::normalize(glm::quat_cast(drawn)), Vec3(drawn[3]));
    most = std::max(most, simulated - shown);
    // Turned away from the camera but not straight away: a glance shows her face.
    if (i < 20 || simulated < 30 || simulated > 135) continue;
    ++sideFrames;
    turnedFrames += simulated - shown > 15.0f;
  }
  FingerUp();
  EXPECT_GT(face->turnWeight(), 0.9f);
  EXPECT_GT(sideFrames, 5);
  EXPECT_GT(turnedFrames, sideFrames * 3 / 4) << "her face turned towards the camera";
  EXPECT_LT(most, face->maxTurn + 16.0f) << "no more than the turn and one step's blend";
  // Her head's body keeps its simulated pose (to the rounding of its transform): the turn is only drawn.
  const engine::Quat body = head.gameObject().GetComponent<engine::Rigidbody>()->rotation();
  EXPECT_GT(std::abs(glm::dot(body, head.rotation())), 1.0f - 1e-6f);
}

TEST_F(CheerPlayTest, TheGrinOfALandingStaysWhileSheStandsOnTheStack) {
  StartGame();
  TapAndWaitForLaunch();
  Step(1);
  cheer()->DebugStack(MedalType::Gold);
  Step(30);
  CheerLook look(*cheer());
  EXPECT_EQ(look.expression(), CheerLook::Expression::Grin);
  EXPECT_TRUE(look.renderer()->SubmeshVisible("Brows"));
}

}  // namespace
