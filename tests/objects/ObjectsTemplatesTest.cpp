// The level-object templates build without a single load problem, and their geometry matches what the
// game's rules assume (the trampoline's bed at its jump-in point, the floor's top at zero).

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "objects/CaveCrystal.h"
#include "objects/Coin.h"
#include "objects/CoinChest.h"
#include "objects/FakeGround.h"
#include "objects/FxLifetime.h"
#include "objects/Ground.h"
#include "objects/HitCushion.h"
#include "objects/Hoop.h"
#include "objects/IndicatorLine.h"
#include "objects/JumpBar.h"
#include "objects/JumpRing.h"
#include "objects/ObjectsAssets.h"
#include "objects/ParticleMeshes.h"
#include "objects/SwingBar.h"
#include "objects/Trampoline.h"
#include "tests/engine/core/CoreFixture.h"
#include "toolkit/anim/AnimComponents.h"
#include "toolkit/anim/ParticlesWrapper.h"

namespace {

using engine::GameObject;

// Every test goes through Build, so a template is loaded, instantiated and checked for load issues
// before its own assertions run. Build also records each name in registered_, which the destructor
// uses to take the templates out of the registry again.
class ObjectsTemplatesTest : public engine::test::CoreFixture {
 protected:
  // The component types are registered before a test body can call Build, because a template can
  // only be turned into objects once the component types it names are known.
  ObjectsTemplatesTest() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    QuorvinExtra::RegisterAnimComponents();
    ObjectsAssets::Register();
  }
  // The registry is reached through static calls and outlives a single test, while several tests
  // build the same template ("Trampoline", "SwingBar", "Ground"). Unregistering here keeps one
  // test's templates from leaking into the next.
  ~ObjectsTemplatesTest() override {
    for (const std::string& name : registered_) engine::TemplateRegistry::Unregister(name);
  }
  // May hold a name twice: the effects test builds "WinFX" in its loop and once more after it, so
  // Unregister has to accept a name that is already gone.
  std::vector<std::string> registered_;

  // Builds the shipped template `name` (in `folder` under templates/); fails the test on any load
  // problem, warnings included.
  GameObject* Build(const std::string& name, const std::string& folder = "") {
    // With the default empty folder the path collapses to templates/<name>.json; with "fx" it
    // becomes templates/fx/<name>.json.
    const auto file = engine::Assets::Root() / "templates" / folder / (name + ".json");
    // Recorded before the registration is tried, so the destructor also covers a name whose
    // registration fails halfway through the test.
    registered_.push_back(name);
    EXPECT_TRUE(engine::TemplateRegistry::RegisterFile(file)) << file;
    engine::LoadReport report;
    GameObject* go = engine::Instantiate(name, nullptr, report);
    // ADD_FAILURE does not stop the test, so each issue is listed and Build still returns. The
    // result can therefore be null, and callers assert on it before using it.
    for (const auto& issue : report.issues()) ADD_FAILURE() << issue.ToString();
    EXPECT_NE(go, nullptr) << name;
    return go;
  }

  // World height of the top face of a box collider.
  static float TopOf(const engine::BoxCollider& box) {
    // The top face's middle lies half the box's height above its local centre, and TransformPoint
    // then applies the object's placement. For example, a centre y of -0.5 with a size y of 1
    // gives local height 0, which is the world height for an object at the origin.
    return box.transform().TransformPoint(box.center + engine::Vec3(0, box.size.y / 2, 0)).y;
  }
};

TEST_F(ObjectsTemplatesTest, EveryLevelObjectTemplateBuildsCleanlyWithItsComponent) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; each one fixes
    // the component type that its row looks for.
    bool (*has)(const GameObject&);
  };
  const Case cases[] = {
      {"Trampoline", [](const GameObject& g) { return g.GetComponent<Trampoline>() != nullptr; }},
      {"SwingBar", [](const GameObject& g) { return g.GetComponent<SwingBar>() != nullptr; }},
      {"Ground", [](const GameObject& g) { return g.GetComponent<Ground>() != nullptr; }},
      {"FakeGround", [](const GameObject& g) { return g.GetComponent<FakeGround>() != nullptr; }},
      {"IndicatorLine", [](const GameObject& g) { return g.GetComponent<IndicatorLine>() != nullptr; }},
      {"JumpBar", [](const GameObject& g) { return g.GetComponent<JumpBar>() != nullptr; }},
      {"HitCushion", [](const GameObject& g) { return g.GetComponent<HitCushion>() != nullptr; }},
      {"Hoop", [](const GameObject& g) { return g.GetComponent<Hoop>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Build(c.name);
    // A fatal assertion leaves the whole test, so the rows after a template that fails to build
    // are not tried.
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(c.has(*go));
  }
}

TEST_F(ObjectsTemplatesTest, TheCollectiblesAreTriggersWithTheirLooksWired) {
  GameObject* coinObject = Build("Coin", "collectibles");
  ASSERT_NE(coinObject, nullptr);
  const Coin* coin = coinObject->GetComponent<Coin>();
  ASSERT_NE(coin, nullptr);
  // Fatal, because the next lines dereference these references; an unwired one ends the test here
  // instead of crashing it.
  ASSERT_TRUE(coin->root && coin->modelCoin && coin->modelKey);
  // The coin look has to hang below root, so that whatever moves or turns root carries the look
  // along.
  EXPECT_TRUE(coin->modelCoin->transform().IsChildOf(coin->root->transform()));
  EXPECT_FALSE(coin->modelKey->activeSelf()) << "coins start in their coin look";
  const auto* sphere = coinObject->GetComponent<engine::SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  EXPECT_TRUE(sphere->isTrigger);

  GameObject* chestObject = Build("CoinChest", "collectibles");
  ASSERT_NE(chestObject, nullptr);
  ASSERT_NE(chestObject->GetComponent<CoinChest>(), nullptr);
  EXPECT_TRUE(chestObject->GetComponent<CoinChest>()->isTargetChest);
  ASSERT_NE(chestObject->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(chestObject->GetComponent<engine::BoxCollider>()->isTrigger);

  GameObject* crystalObject = Build("CaveCrystal", "collectibles");
  ASSERT_NE(crystalObject, nullptr);
  const CaveCrystal* crystal = crystalObject->GetComponent<CaveCrystal>();
  ASSERT_NE(crystal, nullptr);
  ASSERT_TRUE(crystal->mr && crystal->model);
  // Exactly one collider is expected, and the count is asserted first because cols[0] is read
  // next.
  ASSERT_EQ(crystal->cols.size(), 1u);
  EXPECT_TRUE(crystal->cols[0]->isTrigger);
  // A substring match, so the material's name may carry a prefix or suffix around "crystal".
  EXPECT_NE(crystal->mr->material->name.find("crystal"), std::string::npos) << "the shards take its glass";

  GameObject* ringObject = Build("JumpRing", "collectibles");
  ASSERT_NE(ringObject, nullptr);
  const JumpRing* ring = ringObject->GetComponent<JumpRing>();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->baseObj && ring->outerRing && ring->innerRing && ring->runningRing && ring->runningRingStroke);
  // The comparison is strict: a size range whose ends are equal or swapped fails.
  EXPECT_LT(ring->ringSizes.a, ring->ringSizes.b);
}

TEST_F(ObjectsTemplatesTest, EveryEffectBuildsCleanlyAndRemovesItself) {
  for (const char* name :
       {"CoinFX", "CoinChestFX", "CaveCrystalFX", "StackFX", "WinFX", "GroundDustThump", "GroundDustSlide",
        "SnowDustThump", "SnowDustSlide", "SandDustThump", "SandDustSlide", "JumpFXGood", "JumpFXPerfect"}) {
    SCOPED_TRACE(name);
    GameObject* go = Build(name, "fx");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<FxLifetime>(), nullptr);
    EXPECT_NE(go->GetComponent<engine::ParticleSystem>(), nullptr);
    // Child systems are checked as well as the root, since a single looping child would keep
    // emitting after the rest of the effect has finished.
    for (const engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      EXPECT_FALSE(ps->settings.looping) << ps->gameObject().name() << " would never end";
    }
  }
  // The win's root system emits one particle per firework shell: one firework sound each.
  GameObject* win = Build("WinFX", "fx");
  ASSERT_NE(win, nullptr);
  const engine::ParticleSystem* root = win->GetComponentInChildren<engine::ParticleSystem>();
  // The search through the children must find the object's own system first; the burst sums and
  // times below are read from it.
  ASSERT_EQ(root, win->GetComponent<engine::ParticleSystem>());
  int shells = 0;
  for (const auto& b : root->settings.bursts) shells += b.maxCount;
  int bursts = 0;
  for (int i = 0; i < win->transform().childCount(); ++i) {
    // rfind with position 0 is a prefix test: "Shell2" matches, "BigShell" does not.
    if (win->transform().GetChild(i)->gameObject().name().rfind("Shell", 0) == 0) ++bursts;
  }
  EXPECT_EQ(shells, bursts);
  EXPECT_GE(shells, 4);

  // Its particle watcher reports each shell's flash once, in the frame it is born.
  auto* wrapper = win->GetComponent<QuorvinExtra::ParticlesWrapper>();
  ASSERT_NE(wrapper, nullptr);
  std::vector<float> births;
  // births is captured by reference, so the callback may only run while this test body is alive.
  // It stores the system's own clock at the moment of emission, which can be compared directly
  // with the burst times.
  wrapper->OnEmit([&births](engine::ParticleSystem& ps, const engine::Particle&) { births.push_back(ps.time()); });
  // 120 frames of 1/60 s cover two seconds, so every burst of the root system has to fire within
  // that time.
  Step(120);
  ASSERT_EQ(static_cast<int>(births.size()), shells) << ::testing::PrintToString(births);
  for (size_t i = 0; i < births.size(); ++i) {
    // Birth i is paired with burst i, which relies on the bursts being listed in time order with
    // one particle each. An emission can only be noticed on a frame, hence the tolerance of one
    // frame plus a little rounding.
    EXPECT_NEAR(births[i], root->settings.bursts[i].time, 1.0f / 60 + 1e-4f) << i;
  }
}

TEST_F(ObjectsTemplatesTest, TheTrampolineBedTopsAtItsJumpInPointAndOnlyTheModelBounces) {
  GameObject* go = Build("Trampoline");
  ASSERT_NE(go, nullptr);
  // Away from the origin a local height can no longer pass for a world height: with the object at
  // y 0.5, both the bed's top and the jump-in point have to come out at 1.5.
  go->transform().SetPosition({3, 0.5f, 20});
  Trampoline* trampoline = go->GetComponent<Trampoline>();
  ASSERT_NE(trampoline, nullptr);
  ASSERT_TRUE(trampoline->model);
  EXPECT_EQ(trampoline->model->name(), "Model");
  // The search starts at the model and must find nothing, while the same search from the whole
  // object below must find the bed. Together they prove that the collider sits outside the part
  // that wobbles.
  EXPECT_EQ(trampoline->model->GetComponentInChildren<engine::BoxCollider>(), nullptr)
      << "the bed must not move with the wobble";
  const engine::BoxCollider* bed = go->GetComponentInChildren<engine::BoxCollider>();
  ASSERT_NE(bed, nullptr);
  EXPECT_NEAR(TopOf(*bed), trampoline->JumpIn().y, 1e-5f);
  EXPECT_NEAR(trampoline->JumpIn().y - go->transform().position().y, 1.0f, 1e-5f);
}

TEST_F(ObjectsTemplatesTest, TheSwingBarsOnlyColliderIsAThinBarAlongXThroughItsCenterAndTheGuideStartsHidden) {
  GameObject* go = Build("SwingBar");
  ASSERT_NE(go, nullptr);
  go->transform().SetPosition({-2, 0, 30});
  SwingBar* bar = go->GetComponent<SwingBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->barCenter);
  ASSERT_TRUE(bar->swingGuide);
  ASSERT_TRUE(bar->swingGuideArrow);
  EXPECT_TRUE(bar->swingGuideArrow->transform().IsChildOf(bar->swingGuide->transform()));
  EXPECT_FALSE(bar->swingGuide->activeSelf());
  EXPECT_FLOAT_EQ(bar->swingSpeed, 270);
  EXPECT_FLOAT_EQ(bar->slideSpeed, 1.5f);

  // Nothing else in her path: the posts carry no colliders.
  const auto colliders = go->GetComponentsInChildren<engine::Collider>(true);
  ASSERT_EQ(colliders.size(), 1u);
  // The cast gives null for any other collider shape, which the next assertion catches.
  const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(colliders[0]);
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger) << "a limb's contact, not a trigger, is a jump-in";
  // Direction 0 is the capsule's X axis, so the bar runs sideways across her path.
  EXPECT_EQ(capsule->direction, 0);
  EXPECT_LE(capsule->radius, 0.1f);
  EXPECT_GE(capsule->height, 2.0f) << "wide enough for both hands and a sideways drift";
  const engine::Vec3 axisPoint = capsule->transform().TransformPoint(capsule->center);
  // The collider and barCenter have to coincide, because the swing is measured from barCenter
  // while the touch comes from the collider.
  EXPECT_NEAR(glm::length(axisPoint - bar->barCenter->position()), 0, 1e-5f);
  EXPECT_NEAR(bar->barCenter->position().x, bar->JumpIn().x, 1e-5f);
  EXPECT_NEAR(bar->barCenter->position().z, bar->JumpIn().z, 1e-5f);
  // The margin is more than one unit because her hip aims one unit above JumpIn; the bar must
  // still be higher than that for her hands to reach up to it.
  EXPECT_GT(bar->barCenter->position().y, bar->JumpIn().y + 1) << "the hip's aim point is below the bar";
}

TEST_F(ObjectsTemplatesTest, TheGroundsTopIsAtZero) {
  for (const char* name : {"Ground", "FakeGround"}) {
    GameObject* go = Build(name);
    ASSERT_NE(go, nullptr);
    const engine::BoxCollider* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << name;
    // The object is not moved after it is built, so the height comes from the template's own
    // placement and box. A box one unit high, for instance, would need its centre at -0.5.
    EXPECT_NEAR(TopOf(*box), 0.0f, 1e-5f) << name;
  }
}

TEST_F(ObjectsTemplatesTest, AnIndicatorLineReadsItsKindByName) {
  GameObject* go = Build("IndicatorLine");
  ASSERT_NE(go, nullptr);
  // Build alone would accept a template that names another valid kind, so the value itself is
  // compared.
  EXPECT_EQ(go->GetComponent<IndicatorLine>()->indicating, IndicatorLine::Indicating::FlipStart);
}

}  // namespace
