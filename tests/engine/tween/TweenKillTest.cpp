// Killing and completing: by handle, identifier and target; from inside callbacks; dead targets.

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class TweenKillTest : public TweenFixture {};

TEST_F(TweenKillTest, KillLeavesValuesWhereTheyAreAndCompletingJumpsToTheEnd) {
  float other = 0;
  ValueTo(1.0f, 1.0f).SetEase(Ease::Linear).SetId({this, "a"}).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetId({this, "b"})
      .OnComplete(Note("b complete"))
      .OnKill(Note("b kill"));
  StepSeconds(0.25);
  EXPECT_EQ(Tweens::Kill({this, "a"}), 1);
  EXPECT_EQ(Tweens::Kill({this, "b"}, true), 1);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(journal, (Journal{"a kill", "b complete", "b kill"}));
  EXPECT_EQ(Tweens::Kill({this, "a"}), 0);
}

TEST_F(TweenKillTest, IdentifiersCompareKeyAndText) {
  int owner = 0, stranger = 0;
  struct Case {
    TweenId id;
    bool killed;
  };
  const Case cases[] = {
      {TweenId(&owner, "win"), true},     {TweenId(&owner), false},         {TweenId(&owner, "Win"), false},
      {TweenId(&stranger, "win"), false}, {TweenId(nullptr, "win"), false},
  };
  for (const Case& c : cases) {
    Tween t = ValueTo(1.0f, 1.0f).SetId(c.id);
    EXPECT_EQ(Tweens::Kill({&owner, "win"}), c.killed ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.killed);
    t.Kill();
  }
  EXPECT_EQ(Tweens::Kill(TweenId{}), 0);  // no id is not a wildcard
}

TEST_F(TweenKillTest, KillByTargetReachesTransformTweensAndExplicitTargets) {
  GameObject* model = GameObject::Create("model");
  GameObject* other = GameObject::Create("other");
  Component* group = model->AddComponent<Component>();
  Tween move = Tweens::LocalMove(model->transform(), Vec3(1), 1.0f);
  Tween scale = Tweens::Scale(model->transform(), 2.0f, 1.0f);
  Tween alpha = ValueTo(1.0f, 1.0f).SetTarget(group);  // a component's own tween, not the transform's
  Tween elsewhere = Tweens::LocalMove(other->transform(), Vec3(1), 1.0f);

  EXPECT_TRUE(Tweens::IsTweeningTarget(model));
  EXPECT_EQ(Tweens::KillTarget(model->transform()), 2);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_TRUE(alpha.IsActive());
  EXPECT_TRUE(elsewhere.IsActive());
  EXPECT_EQ(Tweens::KillTarget(group, true), 1);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenKillTest, ATweenWhoseTargetDiedIsDroppedWithoutTouchingIt) {
  GameObject* model = GameObject::Create("model");
  Component* group = model->AddComponent<Component>();
  int writes = 0;
  Tween viaSetter = Tweens::To([] { return 0.0f; }, [&writes](float) { ++writes; }, 1.0f, 1.0f)
                        .SetTarget(group)
                        .OnUpdate(Note("update"))
                        .OnComplete(Note("complete"))
                        .OnKill(Note("kill"));
  Tween onTransform = Tweens::LocalMove(model->transform(), Vec3(1), 1.0f).OnUpdate(Note("update"));
  Step();
  journal.clear();
  writes = 0;

  DestroyImmediate(model);
  Step();
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(journal.empty());  // not even OnKill: its captures may point into the dead object
  EXPECT_FALSE(viaSetter.IsActive());
  EXPECT_FALSE(onTransform.IsActive());
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenKillTest, ASequenceGoesOnWhenOneChildsTargetDies) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(a->transform(), 1.0f, 0.5f)).Join(Tweens::LocalMoveX(b->transform(), 1.0f, 0.5f));
  s.AppendCallback(Note("end"));
  StepSeconds(0.25);
  DestroyImmediate(a);
  StepSeconds(0.25);
  EXPECT_EQ(b->transform().localPosition().x, 1.0f);
  EXPECT_EQ(journal, (Journal{"end"}));
}

TEST_F(TweenKillTest, KillingFromInsideCallbacksIsSafe) {
  // Itself from OnUpdate, on the third update.
  int updates = 0;
  Tween self;
  self = ValueTo(1.0f, 1.0f).OnUpdate([&] {
    if (++updates == 3) self.Kill();
  });
  self.OnKill(Note("self kill")).OnComplete(Note("self complete"));
  // Itself from OnStart, before anything was written.
  float untouched = 5;
  Tween early;
  early =
      Tweens::To([&] { return untouched; }, [&](float v) { untouched = v; }, 0.0f, 1.0f).OnStart([&] { early.Kill(); });
  // A sequence further down the same pass, from an earlier tween's OnComplete.
  Sequence victim;
  ValueTo(1.0f, 1.0f / 60.0f).OnComplete([&] { victim.Kill(); });
  victim = Tweens::NewSequence().OnKill(Note("victim kill"));
  victim.Append(Tweens::Float(0, 1, 1, [this](float) { journal.push_back("victim update"); }));
  Step(5);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(untouched, 5.0f);
  EXPECT_EQ(journal, (Journal{"victim kill", "self kill"}));
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
}

TEST_F(TweenKillTest, CompleteFromItsOwnUpdateFinishesThatUpdateFirst) {
  Tween t;
  t = ValueTo(1.0f, 1.0f).OnUpdate([&] {
    journal.push_back("update");
    t.Complete();
  });
  t.OnComplete(Note("complete")).OnKill(Note("kill"));
  Step();
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(journal, (Journal{"update", "update", "complete", "kill"}));  // the jump to the end is an update too
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenKillTest, KillAllFromInsideAnOnKillAndRestartingUnderTheSameId) {
  // The screens kill their id and start a new run in one go, sometimes from a callback of the old run.
  Tween first = ValueTo(1.0f, 1.0f).SetId(this);
  Tween second;
  first.OnKill([&] { second = ValueTo(2.0f, 0.5f).SetId(this); });
  EXPECT_EQ(Tweens::Kill(this), 1);  // the replacement made inside is not caught by the same kill
  EXPECT_TRUE(second.IsActive());
  second.OnKill([] { Tweens::KillAll(); });
  ValueTo(3.0f, 1.0f);
  EXPECT_EQ(Tweens::KillAll(), 1);  // the third one died inside, by the KillAll of the second's OnKill
  EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
  Step();
}

TEST_F(TweenKillTest, ACallbackCannotReplaceItselfWhileItRuns) {
  Tween t;
  int calls = 0;
  t = ValueTo(1.0f, 1.0f).OnUpdate([&] {
    ++calls;
    t.OnUpdate([] {});
  });
  Step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace engine::test
