#include <algorithm>

#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public CoreFixture {
 protected:
  // One fixed step per frame keeps the journals exact.
  LifecycleTest() { engine.time().fixedDeltaTime = 1.0 / 60.0; }
  // Keeps only the entries of one object, for readable expectations.
  Journal Of(const std::string& name) const {
    Journal out;
    for (auto& e : journal)
      if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
    return out;
  }
};

TEST_F(LifecycleTest, CallbacksRunInTheirOrderOverAComponentsLife) {
  GameObject* g = GameObject::Create("a");
  g->AddComponent<Recorder>(&journal);
  EXPECT_EQ(Of("a"), (Journal{"Awake", "OnEnable"}));  // at once, on an active object

  Step();
  EXPECT_EQ(Of("a"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

  journal.clear();
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(Of("a"), (Journal{"OnDisable", "OnEnable"}));  // Awake and Start never again

  journal.clear();
  Destroy(g);
  EXPECT_TRUE(Of("a").empty());  // deferred to the end of the frame
  Step();
  Journal after = Of("a");
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[after.size() - 2], "OnDisable");
  EXPECT_EQ(after.back(), "OnDestroy");
}

// Writes "<name>:<callback>" for the one per-frame callback it has, and none for the two it leaves empty.
class OnlyLate : public Component {
 public:
  OnlyLate(Journal* j, std::string name) : journal_(j), name_(std::move(name)) {}
  void LateUpdate() override { journal_->push_back(name_ + ":LateUpdate"); }

 private:
  Journal* journal_;
  std::string name_;
};

TEST_F(LifecycleTest, APerFrameCallbackKeepsComingWhenTheClassLeavesTheOthersEmpty) {
  // Each pass drops a component whose class leaves its callback empty; the one it has keeps coming every
  // frame, in the order the components went live, also after one is switched off and on again.
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<OnlyLate>(&journal, "a");
  OnlyLate* late = b->AddComponent<OnlyLate>(&journal, "b");
  a->AddComponent<Recorder>(&journal);
  Step(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:LateUpdate"), 3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:Update"), 3);
  journal.clear();
  late->SetEnabled(false);
  Step();
  late->SetEnabled(true);
  Step(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:LateUpdate"), 2);
  Journal lates;
  for (const std::string& e : journal)
    if (e.ends_with(":LateUpdate")) lates.push_back(e);
  // Switched on again, "b" went live after both of "a"'s components: it comes last in each late pass.
  EXPECT_EQ(lates, (Journal{"a:LateUpdate", "a:LateUpdate", "a:LateUpdate", "a:LateUpdate", "b:LateUpdate",
                            "a:LateUpdate", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  g->AddComponent<Recorder>(&journal);
  Step();
  EXPECT_TRUE(journal.empty());
  g->SetActive(true);
  EXPECT_EQ(Of("a"), (Journal{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStillWakesButIsNotEnabledOrUpdated) {
  GameObject* g = GameObject::Create("a");
  g->SetActive(false);
  auto* r = g->AddComponent<Recorder>(&journal);
  r->SetEnabled(false);
  g->SetActive(true);
  Step();
  EXPECT_EQ(Of("a"), (Journal{"Awake"}));
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(Of("a"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheParentsActivation) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>(&journal);
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Of("c").back(), "OnDisable");
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Of("c").back(), "OnDisable");  // still off by its own flag
  child->SetActive(true);
  EXPECT_EQ(Of("c").back(), "OnEnable");
}

// A component that creates, enables and destroys others from inside its Update.
class Spawner : public Recorder {
 public:
  using Recorder::Recorder;
  GameObject* victim = nullptr;
  void Update() override {
    Recorder::Update();
    if (Time::frameCount() == 1) {
      GameObject* n = GameObject::Create("new");
      n->AddComponent<Recorder>(journal_);
      if (victim) DestroyImmediate(victim);
    }
  }
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrameAndDestroyedOnesStopAtOnce) {
  GameObject* later = GameObject::Create("victim");
  GameObject* s = GameObject::Create("s");
  auto* sp = s->AddComponent<Spawner>(&journal);
  later->AddComponent<Recorder>(&journal);
  sp->victim = later;
  Ref<GameObject> victim(later);
  Step();
  // The victim was created first so it updated before the spawner destroyed it; the new object woke
  // mid-frame but gets its Start and Update only in the next frame.
  EXPECT_EQ(Of("new"), (Journal{"Awake", "OnEnable"}));
  EXPECT_FALSE(victim);
  Journal v = Of("victim");
  EXPECT_EQ(v.back(), "OnDestroy");
  EXPECT_EQ(std::count(v.begin(), v.end(), "LateUpdate"), 0);  // destroyed before LateUpdate
  Step();
  EXPECT_EQ(Of("new"), (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, HandlesTestFalseAfterDestructionAndDeferredDestroyWaitsForFrameEnd) {
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>(&journal);
  Ref<GameObject> go(g);
  Ref<Recorder> comp(r);
  Destroy(g);
  EXPECT_TRUE(go);  // still there during this frame
  EXPECT_TRUE(go->IsPendingDestroy());
  Step();
  EXPECT_FALSE(go);
  EXPECT_FALSE(comp);
  EXPECT_EQ(go.Get(), nullptr);

  GameObject* h = GameObject::Create("b");
  Ref<GameObject> hb(h);
  GameObject* kid = GameObject::Create("kid", &h->transform());
  Ref<GameObject> kidRef(kid);
  DestroyImmediate(h);
  EXPECT_FALSE(hb);
  EXPECT_FALSE(kidRef);  // the subtree goes along
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
  GameObject* g = GameObject::Create("a");
  Ref<GameObject> r(g);
  Destroy(g, 0.5f);
  Step(20);  // 0.33 s
  EXPECT_TRUE(r);
  Step(20);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>(&journal);
  Ref<Recorder> ref(r);
  DestroyImmediate(r);
  EXPECT_FALSE(ref);
  EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Of("a"), (Journal{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, ConstructionScopeDelaysAwakeUntilTheTreeIsBuilt) {
  struct Reader : Component {
    int seen = -1;
    int value = 0;
    void Awake() override { seen = value; }
  };
  engine.world().BeginConstruction();
  GameObject* g = GameObject::Create("a");
  auto* r = g->AddComponent<Reader>();
  r->value = 7;  // a template would set fields here
  EXPECT_EQ(r->seen, -1);
  engine.world().EndConstruction();
  EXPECT_EQ(r->seen, 7);
}

}  // namespace
}  // namespace engine::test
