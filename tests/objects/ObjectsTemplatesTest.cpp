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
#include "engine/render/RenderComponents.h"
#include "objects/FakeGround.h"
#include "objects/Ground.h"
#include "objects/HitCushion.h"
#include "objects/Hoop.h"
#include "objects/IndicatorLine.h"
#include "objects/JumpBar.h"
#include "objects/ObjectsAssets.h"
#include "objects/SwingBar.h"
#include "objects/Trampoline.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

using engine::GameObject;

class ObjectsTemplatesTest : public engine::test::CoreFixture {
 protected:
  ObjectsTemplatesTest() {
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    ObjectsAssets::Register();
  }
  ~ObjectsTemplatesTest() override {
    for (const char* name :
         {"Trampoline", "SwingBar", "Ground", "FakeGround", "IndicatorLine", "JumpBar", "HitCushion", "Hoop"}) {
      engine::TemplateRegistry::Unregister(name);
    }
  }

  // Builds the shipped template `name`; fails the test on any load problem, warnings included.
  GameObject* Build(const std::string& name) {
    const auto file = engine::Assets::Root() / "templates" / (name + ".json");
    EXPECT_TRUE(engine::TemplateRegistry::RegisterFile(file)) << file;
    engine::LoadReport report;
    GameObject* go = engine::Instantiate(name, nullptr, report);
    for (const auto& issue : report.issues()) ADD_FAILURE() << issue.ToString();
    EXPECT_NE(go, nullptr) << name;
    return go;
  }

  // World height of the top face of a box collider.
  static float TopOf(const engine::BoxCollider& box) {
    return box.transform().TransformPoint(box.center + engine::Vec3(0, box.size.y / 2, 0)).y;
  }
};

TEST_F(ObjectsTemplatesTest, EveryLevelObjectTemplateBuildsCleanlyWithItsComponent) {
  struct Case {
    const char* name;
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
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(c.has(*go));
  }
}

TEST_F(ObjectsTemplatesTest, TheTrampolineBedTopsAtItsJumpInPointAndOnlyTheModelBounces) {
  GameObject* go = Build("Trampoline");
  ASSERT_NE(go, nullptr);
  go->transform().SetPosition({3, 0.5f, 20});
  Trampoline* trampoline = go->GetComponent<Trampoline>();
  ASSERT_NE(trampoline, nullptr);
  ASSERT_TRUE(trampoline->model);
  EXPECT_EQ(trampoline->model->name(), "Model");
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
  const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(colliders[0]);
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger) << "a limb's contact, not a trigger, is a jump-in";
  EXPECT_EQ(capsule->direction, 0);
  EXPECT_LE(capsule->radius, 0.1f);
  EXPECT_GE(capsule->height, 2.0f) << "wide enough for both hands and a sideways drift";
  const engine::Vec3 axisPoint = capsule->transform().TransformPoint(capsule->center);
  EXPECT_NEAR(glm::length(axisPoint - bar->barCenter->position()), 0, 1e-5f);
  EXPECT_NEAR(bar->barCenter->position().x, bar->JumpIn().x, 1e-5f);
  EXPECT_NEAR(bar->barCenter->position().z, bar->JumpIn().z, 1e-5f);
  EXPECT_GT(bar->barCenter->position().y, bar->JumpIn().y + 1) << "the hip's aim point is below the bar";
}

TEST_F(ObjectsTemplatesTest, TheGroundsTopIsAtZero) {
  for (const char* name : {"Ground", "FakeGround"}) {
    GameObject* go = Build(name);
    ASSERT_NE(go, nullptr);
    const engine::BoxCollider* box = go->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << name;
    EXPECT_NEAR(TopOf(*box), 0.0f, 1e-5f) << name;
  }
}

TEST_F(ObjectsTemplatesTest, AnIndicatorLineReadsItsKindByName) {
  GameObject* go = Build("IndicatorLine");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<IndicatorLine>()->indicating, IndicatorLine::Indicating::FlipStart);
}

}  // namespace
