/*
 * Exercises helpers for timed callbacks, child removal, hierarchy paths and component lookup on
 * objects living in the fixture's engine, then the array helpers and merged collider bounds. Time
 * moves only through Step, so a timed callback or a deferred destruction shows its effect after
 * the frames have been stepped. Host components own the timed routines and serve as search
 * targets. The array checks need no scene and run as a plain TEST.
 */
#include <map>
#include <set>
#include "tests/engine/core/CoreFixture.h"

#include "toolkit/ArrayExtensions.h"
#include "toolkit/ObjectExtensions.h"

namespace {

using engine::GameObject;
using QuorvinExtra::ArrayExtensions;
using QuorvinExtra::ObjectExtensions;

class ObjectExtensionsTest : public engine::test::CoreFixture {};

struct Host : engine::Component {};

// The callback receives the elapsed time, starting with 0 in the first call. At 0.1 s a frame, one
// second holds the times 0, 0.1 up to 0.9, which makes ten calls; a call at 1.0 would be the
// eleventh.
TEST_F(ObjectExtensionsTest, RepeatCallOverOneSecondAtTenFpsCallsTenTimesFromZero) {
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::vector<float> ts;
  ObjectExtensions::KLOVRepeatCall(
      *host, [&](float t) { ts.push_back(t); }, 1.0f);
  // Twelve frames cover 1.2 s, so a surplus call after the duration would show up in the count.
  Step(12, 0.1);
  ASSERT_EQ(ts.size(), 10u);
  for (size_t i = 0; i < ts.size(); ++i) EXPECT_NEAR(ts[i], 0.1 * static_cast<double>(i), 1e-5) << i;
  // The finished routine must also leave the engine's list, not just go quiet.
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(ObjectExtensionsTest, WaitRunsItsCallbackOnceAndNeverAfterDeactivation) {
  GameObject* g = GameObject::Create("h");
  auto* host = g->AddComponent<Host>();
  int fired = 0, cancelled = 0;
  ObjectExtensions::KLOVWait(*host, 0.5f, false, [&] { ++fired; });
  // Forty frames at 60 a second are about 0.67 s, enough to pass the 0.5 s wait with time left for
  // a wrong second call.
  Step(40);
  EXPECT_EQ(fired, 1);

  ObjectExtensions::KLOVWait(*host, 0.5f, false, [&] { ++cancelled; });
  // Ten frames are about 0.17 s, so the wait is still pending when the object is switched off.
  Step(10);
  g->SetActive(false);
  // Switching the object back on must not revive the wait: the 60 frames that follow last a full
  // second, and the callback still has not run.
  g->SetActive(true);
  Step(60);
  EXPECT_EQ(cancelled, 0);

  // Zero waits for the next frame only.
  ObjectExtensions::KLOVWait(*host, 0.0f, false, [&] { ++fired; });
  EXPECT_EQ(fired, 1);
  Step();
  EXPECT_EQ(fired, 2);
}

TEST_F(ObjectExtensionsTest, ClearChildrenWithAPredicateKeepsTheOthersInOrder) {
  GameObject* p = GameObject::Create("p");
  for (int i = 0; i < 6; ++i) GameObject::Create("c" + std::to_string(i), &p->transform());
  // The predicate picks the children to remove, here those whose name ends in an odd digit: c1, c3
  // and c5. The list is read below without a Step, so with true as the second argument the removal
  // has to be done when the call returns.
  ObjectExtensions::ClearChildren(p->transform(), true, false,
                                  [](engine::Transform& t) { return (t.gameObject().name().back() - '0') % 2 == 1; });
  std::vector<std::string> left;
  for (auto* c : p->transform().children()) left.push_back(c->gameObject().name());
  EXPECT_EQ(left, (std::vector<std::string>{"c0", "c2", "c4"}));

  ObjectExtensions::ClearChildren(p->transform());  // deferred: still there until the frame ends
  EXPECT_EQ(p->transform().childCount(), 3);
  Step();
  EXPECT_EQ(p->transform().childCount(), 0);
}

TEST_F(ObjectExtensionsTest, PathFromRootToTarget) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* b = GameObject::Create("B", &a->transform());
  GameObject* other = GameObject::Create("Other");
  // The root's own name is left out unless the third argument is true. A target that does not sit
  // below the given root, or a null target, gives nullopt rather than a partial path.
  EXPECT_EQ(ObjectExtensions::GetPathFrom(&b->transform(), &root->transform()), "A/B");
  EXPECT_EQ(ObjectExtensions::GetPathFrom(&b->transform(), &root->transform(), true), "Root/A/B");
  EXPECT_EQ(ObjectExtensions::GetPathFrom(&b->transform(), &other->transform()), std::nullopt);
  EXPECT_EQ(ObjectExtensions::GetPathFrom(nullptr, &root->transform()), std::nullopt);
}

// Hosts sit above and below mid but not on it, so each direction has exactly one right answer and
// Self has none.
TEST_F(ObjectExtensionsTest, AutoGetLooksInTheGivenDirection) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* low = GameObject::Create("low", &mid->transform());
  auto* up = top->AddComponent<Host>();
  auto* down = low->AddComponent<Host>();
  Host* found = nullptr;
  ObjectExtensions::AutoGet(*mid, found, ObjectExtensions::GetDir::Self);
  EXPECT_EQ(found, nullptr);
  ObjectExtensions::AutoGet(*mid, found, ObjectExtensions::GetDir::Child);
  EXPECT_EQ(found, down);
  // The variable still holds the lower Host here, so the lookup has to replace a value that is
  // already set.
  ObjectExtensions::AutoGet(*mid, found, ObjectExtensions::GetDir::Parent);
  EXPECT_EQ(found, up);
  // Switching low off hides its Host from the default search; the trailing true brings inactive
  // objects back in.
  low->SetActive(false);
  EXPECT_TRUE(ObjectExtensions::AutoGetAll<Host>(*mid, ObjectExtensions::GetDir::Child).empty());
  EXPECT_EQ(ObjectExtensions::AutoGetAll<Host>(*mid, ObjectExtensions::GetDir::Child, true).size(), 1u);
}

TEST(ArrayExtensionsTest, ClampedRepeatRandomAndDefaults) {
  std::vector<int> v{10, 20, 30};
  // For three items, index -1 wraps to 2 and index 4 wraps to 1. Clamping instead sends -5 to the
  // first item and 7 to the last.
  EXPECT_EQ(ArrayExtensions::GetRepeat(v, -1), 30);
  EXPECT_EQ(ArrayExtensions::GetRepeat(v, 4), 20);
  EXPECT_EQ(ArrayExtensions::GetClamped(v, -5), 10);
  EXPECT_EQ(ArrayExtensions::GetClamped(v, 7), 30);
  // An empty list must not be indexed; the result is then a fallback value of the element type, 0
  // for int and Clear for Color.
  EXPECT_EQ(ArrayExtensions::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(ArrayExtensions::GetRandom(std::vector<engine::Color>{}), engine::Color::Clear());
  // The fixed seed makes the draws repeatable, and 200 draws over three items leave practically no
  // chance of missing one.
  engine::Random::Seed(3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(ArrayExtensions::GetRandom(v));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  std::map<std::string, int> m{{"a", 1}};
  EXPECT_EQ(ArrayExtensions::GetOrDefault(m, std::string("a"), 9), 1);
  EXPECT_EQ(ArrayExtensions::GetOrDefault(m, std::string("b"), 9), 9);
}

}  // namespace

#include "engine/physics/BoxCollider.h"
#include "toolkit/ObjectUtils.h"

namespace {

class ObjectUtilsTest : public engine::test::CoreFixture {};

TEST_F(ObjectUtilsTest, ColliderBoundsMergeAcrossTheTreeAndSkipInactiveOnes) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &root->transform());
  a->transform().SetPosition({-2, 0, 0});
  b->transform().SetPosition({3, 1, 0});
  a->AddComponent<engine::BoxCollider>(engine::Vec3(1));
  b->AddComponent<engine::BoxCollider>(engine::Vec3(2));
  // The box of size 1 at x = -2 spans -2.5 to -1.5. The box of size 2 at (3, 1) spans 2 to 4 in x
  // and 0 to 2 in y, and the merged box takes the outermost values.
  engine::Bounds all = QuorvinExtra::ObjectUtils::GetColliderBounds(root);
  EXPECT_NEAR(all.Min().x, -2.5f, 1e-3);
  EXPECT_NEAR(all.Max().x, 4.0f, 1e-3);
  EXPECT_NEAR(all.Max().y, 2.0f, 1e-3);
  b->SetActive(false);
  // A maximum of -1.5 also shows that the merge starts from the first collider: a starting box at
  // the origin would have pushed it to 0.
  EXPECT_NEAR(QuorvinExtra::ObjectUtils::GetColliderBounds(root).Max().x, -1.5f, 1e-3);
  EXPECT_NEAR(QuorvinExtra::ObjectUtils::GetColliderBounds(root, true).Max().x, 4.0f, 1e-3);
  // Nothing to merge: an empty box at the origin.
  engine::Bounds none = QuorvinExtra::ObjectUtils::GetColliderBounds(GameObject::Create("empty"));
  EXPECT_EQ(none.center, engine::Vec3(0));
  EXPECT_EQ(none.extents, engine::Vec3(0));
}

}  // namespace
