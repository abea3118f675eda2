// The trampoline: which limbs it ignores, accepts or refuses, the throw on a jump-in, the head-first
// scramble and the pad's wobble.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cheer/CheerBodypart.h"
#include "cheer/CheerRig.h"
#include "cheer/Cheerleader.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "objects/Trampoline.h"
#include "tests/engine/core/CoreFixture.h"
#include "toolkit/ragdoll/Doll.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using QuorvinExtra::PartName;

// A cheerleader built by hand: a root with the doll, the rig and the cheerleader, and a few limbs in the
// air, each with a body, a box and a CheerBodypart.
class TrampolineTest : public engine::test::CoreFixture {
 protected:
  // Wires by hand the references that the trampoline's calls follow from the cheerleader to her
  // rig and from there to the doll and its limbs. The limbs are created and named before
  // FindBodyparts runs, since it can only collect what already hangs below the root.
  TrampolineTest() {
    GameObject* root = GameObject::Create("Cheer");
    root->transform().SetPosition({0, 3, 0});
    doll = root->AddComponent<QuorvinExtra::Doll>();
    rig = root->AddComponent<CheerRig>();
    cheer = root->AddComponent<Cheerleader>();
    rig->doll = doll;
    cheer->rig = rig;
    const PartName names[] = {PartName::Hip, PartName::Spine, PartName::Head, PartName::LeftFoot, PartName::RightHand};
    float x = 0;
    for (PartName name : names) {
      GameObject* limb = GameObject::Create("Limb", &root->transform());
      // x grows before it is used, so the limbs stand at 0.5, 1.0, 1.5, 2.0 and 2.5, far enough
      // apart that their 0.2 boxes do not touch.
      limb->transform().SetLocalPosition({x += 0.5f, 0, 0});
      limb->AddComponent<engine::Rigidbody>();
      limb->AddComponent<engine::BoxCollider>(Vec3(0.2f));
      limbs.push_back(limb->AddComponent<CheerBodypart>());
      limbs.back()->partName = name;
    }
    // Nothing else here sets doll->hip, which the jump-in test reads.
    doll->FindBodyparts();

    GameObject* pad = GameObject::Create("Trampoline");
    pad->transform().SetPosition({0, 0, 6});
    trampoline = pad->AddComponent<Trampoline>();
    GameObject* model = GameObject::Create("Model", &pad->transform());
    model->transform().SetLocalPosition(kRestPosition);
    trampoline->model = model;
  }

  engine::Transform& model() { return trampoline->model->transform(); }
  // Counts tweens in the whole manager, not just the pad's. No manager exists until something
  // needs one, and that counts as zero.
  int ActiveTweens() {
    engine::TweenManager* m = engine::TweenManager::Find();
    return m ? m->ActiveCount() : 0;
  }

  // Deliberately not zero, so a wobble that ends at the origin instead of its starting place is
  // noticed.
  static constexpr Vec3 kRestPosition{0, 0.5f, 0};
  QuorvinExtra::Doll* doll = nullptr;
  CheerRig* rig = nullptr;
  Cheerleader* cheer = nullptr;
  std::vector<CheerBodypart*> limbs;
  Trampoline* trampoline = nullptr;
};

// The two answers are asked in order: a skipped limb never reaches the question of acceptance. In
// rows with trampolineSkips set, trampolineAccepts is therefore not compared.
struct LimbCase {
  PartName part;
  bool trampolineSkips;
  bool trampolineAccepts;
};

TEST_F(TrampolineTest, ArmsAreIgnoredTheHeadIsRefusedAndTheRestJumpsIn) {
  const LimbCase cases[] = {
      {PartName::Hip, false, true},        {PartName::Spine2, false, true},      {PartName::LeftFoot, false, true},
      {PartName::RightUpLeg, false, true}, {PartName::Head, false, false},       {PartName::Neck, false, false},
      {PartName::LeftHand, true, true},    {PartName::RightForeArm, true, true}, {PartName::LeftShoulder, true, true},
  };
  TrackObject plain;  // the base device ignores nothing and accepts everything
  for (const LimbCase& c : cases) {
    // One limb is renamed for each row, so the answers have to follow partName and not the limb's
    // place in the doll.
    limbs[0]->partName = c.part;
    EXPECT_EQ(trampoline->SkipCollisionFrom(*limbs[0]), c.trampolineSkips) << static_cast<int>(c.part);
    if (!c.trampolineSkips) {
      EXPECT_EQ(trampoline->AllowJumpInFrom(*limbs[0]), c.trampolineAccepts) << static_cast<int>(c.part);
    }
    EXPECT_FALSE(plain.SkipCollisionFrom(*limbs[0]));
    EXPECT_TRUE(plain.AllowJumpInFrom(*limbs[0]));
  }
}

TEST_F(TrampolineTest, AJumpInThrowsHerOnAtOnceAndBouncesThePad) {
  Step(1);
  ASSERT_EQ(rig->flipJumped(), 0);
  // No Step follows before the checks, so a launch put off to the next frame would fail.
  trampoline->OnJumpIn(*cheer);
  EXPECT_EQ(rig->flipJumped(), 1) << "launched in the same call as the jump-in";
  // With no level around her the rig aims one unit above where she stands: straight up.
  EXPECT_GT(doll->hip->rb->velocity().y, 0.0f);
  EXPECT_TRUE(engine::Tweens::IsTweeningTarget(trampoline->model.Get()));
}

TEST_F(TrampolineTest, AHeadFirstLandingKicksEveryLimbUpAndAddsHerMeanForwardSpeed) {
  // One velocity per limb, in the order the constructor made them. The z values add up to 15, so
  // the mean forward speed is 3.
  const Vec3 before[] = {{1, -6, 2}, {0, -5, 4}, {-1, -7, 3}, {2, -4, 1}, {0, -6, 5}};
  float zSum = 0;
  for (size_t i = 0; i < limbs.size(); ++i) {
    limbs[i]->rb->SetVelocity(before[i]);
    zSum += before[i].z;
  }
  const float meanZ = zSum / static_cast<float>(limbs.size());
  engine::Random::Seed(42);
  trampoline->OnBadJumpIn(*cheer);

  // Reseeding replays the sequence, which matches only if OnBadJumpIn draws once per limb, in this
  // order, and draws nothing before that. An extra random call in there would shift every expected
  // value.
  engine::Random::Seed(42);  // the same draws, in limb order
  for (size_t i = 0; i < limbs.size(); ++i) {
    const Vec3 r = engine::Random::InsideUnitSphere();
    const Vec3 v = limbs[i]->rb->velocity();
    // The drawn x is dropped. Limb 0, starting at (1, -6, 2), should end at x 1, y 9 plus the
    // drawn y, and z 5 plus the drawn z.
    EXPECT_NEAR(v.x, before[i].x, 1e-4f) << "no sideways scramble, limb " << i;
    EXPECT_NEAR(v.y, before[i].y + 15 + r.y, 1e-4f) << "limb " << i;
    EXPECT_NEAR(v.z, before[i].z + meanZ + r.z, 1e-4f) << "limb " << i;
  }
  EXPECT_TRUE(engine::Tweens::IsTweeningTarget(trampoline->model.Get()));
}

TEST_F(TrampolineTest, ACheerleaderWithoutLimbsOnlyBouncesThePad) {
  // She has no doll or limbs, so there is nothing to take a mean over; the call has to cope with
  // that and still reach the bounce.
  Cheerleader* empty = GameObject::Create("Empty")->AddComponent<Cheerleader>();
  trampoline->OnBadJumpIn(*empty);
  EXPECT_TRUE(engine::Tweens::IsTweeningTarget(trampoline->model.Get()));
}

TEST_F(TrampolineTest, ABounceWobblesThePadAndLeavesItAtRest) {
  trampoline->BounceAnim();
  Step(6);  // 0.1 s: both punches are under way
  EXPECT_NE(model().localScale(), Vec3(1));
  EXPECT_NE(model().localPosition(), kRestPosition);
  Step(60);
  // After 1.1 seconds in total both punches must have ended by themselves, with nothing left
  // running in the manager.
  EXPECT_EQ(ActiveTweens(), 0);
  EXPECT_LT(glm::length(model().localScale() - Vec3(1)), 1e-5f);
  EXPECT_LT(glm::length(model().localPosition() - kRestPosition), 1e-5f);
}

TEST_F(TrampolineTest, ASecondBounceRestartsFromThePadsCurrentStateInsteadOfStacking) {
  trampoline->BounceAnim();
  Step(4);
  const Vec3 scaleThen = model().localScale();
  const Vec3 positionThen = model().localPosition();
  // Fatal, because the final comparisons mean something only if the pad was clearly off its rest
  // state when it was interrupted.
  ASSERT_GT(glm::length(scaleThen - Vec3(1)), 1e-3f);
  ASSERT_GT(glm::length(positionThen - kRestPosition), 1e-3f);

  trampoline->BounceAnim();
  // One punch for the scale and one for the position; four would mean that the first pair was
  // still running.
  EXPECT_EQ(ActiveTweens(), 2) << "the first bounce's punches are gone";
  Step(60);
  // Punches end where they began: the second began from the interrupted wobble, not from rest.
  EXPECT_LT(glm::length(model().localScale() - scaleThen), 1e-5f);
  EXPECT_LT(glm::length(model().localPosition() - positionThen), 1e-5f);
}

TEST_F(TrampolineTest, ATrampolineWithoutAModelStillThrows) {
  // With the reference cleared there is nothing to tween, and the launch must not depend on it.
  trampoline->model.Reset();
  trampoline->ThrowAway(*cheer);
  EXPECT_EQ(rig->flipJumped(), 1);
}

}  // namespace
