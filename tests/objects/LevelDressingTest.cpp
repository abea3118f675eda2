// The jump ring's run and its tap values, the crystal's shatter, the decoration's looks, the water
// camera's set-up and the effect helpers, on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "cheer/Cheerleader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderData.h"
#include "game/PrefabResources.h"
#include "objects/CaveCrystal.h"
#include "objects/FxLifetime.h"
#include "objects/JumpRing.h"
#include "objects/ObjectsAssets.h"
#include "objects/ParticleMeshes.h"
#include "objects/SimpleDecoration.h"
#include "objects/ToonWaterScripts.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Sets both radius and size, so one number serves whichever of the two the kind uses. Different
// sizes give the crystal tests distinct meshes that can be told apart by pointer.
std::shared_ptr<engine::Mesh> Shape(engine::MeshShapeKind kind, float size) {
  engine::MeshShape s = engine::MeshShape::Defaults(kind);
  s.radius = size;
  s.size = Vec3(size);
  return engine::RenderData::SharedMesh(s);
}

// ---- Jump ring

class JumpRingTest : public engine::test::CoreFixture {
 protected:
  JumpRingTest() {
    GameObject* go = GameObject::Create("JumpRing");
    ring = go->AddComponent<JumpRing>();
    GameObject* base = GameObject::Create("Base", &go->transform());
    GameObject* running = GameObject::Create("Running", &base->transform());
    ring->baseObj = base;
    ring->runningRing = running->AddComponent<engine::MeshRenderer>();
    // The smallest and the largest size of the running ring; the expected sizes in the tests below
    // derive from these two.
    ring->ringSizes = {1.0f, 3.0f};
    ring->runningGradient.keys = {{0, engine::Color::White()}, {1, engine::Color::Green()}};
    // Gives the ring its first frame, after which it is hidden until a run begins.
    Step();
  }
  // A run of 1 s with 0.6 s of grace whose checkTap answers yes at its poll number `tapAt` (the poll at
  // the start is number 0; one poll a frame); -1 never taps. Returns the tap value once the run is over.
  float RunWithTapAt(int tapAt) {
    int polls = 0;
    // The lambda keeps a reference to the local counter, so the run has to be over before this
    // function returns. 120 frames are 2 s, enough for the 1.6 s of run and grace.
    ring->Begin(0, 1.0f, 0.6f, nullptr, [&polls, tapAt] { return polls++ == tapAt; });
    Step(120);
    EXPECT_FALSE(ring->running());
    EXPECT_FALSE(ring->active()) << "hidden once the run is over";
    return ring->tapped();
  }
  float RunningSize() const { return ring->runningRing->transform().localScale().x; }

  JumpRing* ring = nullptr;
};

TEST_F(JumpRingTest, TheTapValueFollowsTheMomentOfTheTap) {
  struct Case {
    const char* what;
    int poll;
    float value;
  };
  // At 60 polls a second, poll 24 falls at 0.4 s, and during the run the value is the elapsed
  // share. Just after the end it is 1 minus the lateness: 0.05 s late gives 0.95. Later it is a
  // fixed step: poll 72 is 0.2 s late, inside the first 0.3 s of grace, and gives 0.75; poll 84 is
  // 0.4 s late and gives 0.5.
  const Case cases[] = {
      {"at 40 % of the run", 24, 0.4f},
      {"0.05 s after the end", 60 + 3, 0.95f},
      {"in the first half of the grace time, after 0.1 s", 60 + 12, 0.75f},
      {"in the second half of the grace time", 60 + 24, 0.5f},
      {"never", -1, -1.0f},
  };
  // All cases run on the same ring, so the last one also shows that a new run clears the earlier
  // tap: -1 has to follow 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(RunWithTapAt(c.poll), c.value, 1e-4f);
  }
}

TEST_F(JumpRingTest, TheRunningRingIsSmallestAtBothEndsAndLargestHalfWay) {
  ring->SetRunning(0);
  EXPECT_FLOAT_EQ(RunningSize(), 1.0f);
  ring->SetRunning(0.5f);
  EXPECT_FLOAT_EQ(RunningSize(), 3.0f);
  // A quarter of the run is half of the climb: 1 + 0.5 * (3 - 1) = 2.
  ring->SetRunning(0.25f);
  EXPECT_FLOAT_EQ(RunningSize(), 2.0f);
  ring->SetRunning(1);
  EXPECT_FLOAT_EQ(RunningSize(), 1.0f);
  EXPECT_EQ(ring->runningRing->material->color, engine::Color::Green());
  // Just past 1 the gradient's end colour, green, gives way to passedColor.
  ring->SetRunning(1.1f);
  EXPECT_EQ(ring->runningRing->material->color, ring->passedColor) << "past the end";

  // The result's x acts as the position between the two ring sizes: 1.0 * 0.5 = 0.5 gives size 2,
  // where the built-in curve would be back at 1.
  ring->SetMappingFunction([](float r) { return engine::Vec2(r * 0.5f, 0); });
  ring->SetRunning(1.0f);
  EXPECT_FLOAT_EQ(RunningSize(), 2.0f) << "a mapping function replaces the size curve";
}

TEST_F(JumpRingTest, WithoutADelayTheRingShowsAtOnceAndASecondBeginWaitsForTheFirst) {
  EXPECT_FALSE(ring->active()) << "hidden from the start";
  bool begun = false;
  const engine::RoutineHandle first = ring->Begin(
      0, 1, 0, [&] { begun = true; }, nullptr);
  // No step has run yet, so the start callback was called inside Begin itself.
  EXPECT_TRUE(begun);
  EXPECT_TRUE(ring->active()) << "shown in the frame of Begin";
  support::LogCapture log;
  // While a run is going, Begin starts nothing new and returns the handle of the current routine.
  EXPECT_EQ(ring->Begin(0, 1, 0, nullptr, nullptr), first);
  const auto infos = log.Of(engine::LogLevel::Info);
  EXPECT_NE(std::find(infos.begin(), infos.end(), "ring already running"), infos.end());
  // 90 frames are 1.5 s, past the end of the 1 s run without grace. With no tap poll given, the
  // value stays at -1.
  Step(90);
  EXPECT_FALSE(ring->running());
  EXPECT_FLOAT_EQ(ring->tapped(), -1);

  ring->Begin(0.5f, 1, 0, nullptr, nullptr);
  EXPECT_FALSE(ring->active()) << "a delayed run hides the ring until it starts";
  // 33 frames are 0.55 s, just past the delay of 0.5 s.
  Step(33);
  EXPECT_TRUE(ring->active());
}

// ---- Cave crystal

class CaveCrystalTest : public engine::test::CoreFixture {
 protected:
  CaveCrystalTest() {
    // The shard template below names its components by type, so these types must be registered
    // before the template is instantiated.
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    ObjectsAssets::Register();
    // One burst of exactly six particles at time 0 and no steady emission, so the number of shards
    // shown after a step is known.
    engine::TemplateRegistry::Register(engine::Template::FromJson("TestShards", nlohmann::json::parse(R"({
      "name": "Shards",
      "components": [
        {"type": "ParticleSystem", "settings": {"looping": false, "rateOverTime": 0,
                                                "bursts": [{"time": 0, "minCount": 6, "maxCount": 6}]}},
        {"type": "ParticleMeshes", "material": {"color": "#FF0000", "name": "ShardOwn"}}]})")));
    auto prefabs = std::make_unique<PrefabResources>();
    prefabs->caveCrystalFX = "TestShards";
    for (float s : {0.1f, 0.2f, 0.3f, 0.4f, 0.5f})
      prefabs->caveCrystalFXMeshes.push_back(Shape(engine::MeshShapeKind::Box, s));
    PrefabResources::Install("PrefabResources", std::move(prefabs));

    GameObject* go = GameObject::Create("Crystal");
    go->transform().SetPosition({0, 0, 10});
    go->transform().SetLocalScale(Vec3(2));
    box = go->AddComponent<engine::BoxCollider>(Vec3(1));
    box->isTrigger = true;
    GameObject* model = GameObject::Create("Model", &go->transform());
    // Under the parent's scale of 2 this offset puts the model at (0, 2, 10), away from the
    // crystal's origin at (0, 0, 10). An effect spawned at the origin would therefore fail the
    // position check.
    model->transform().SetLocalPosition({0, 1, 0});
    renderer = model->AddComponent<engine::MeshRenderer>(
        Shape(engine::MeshShapeKind::Box, 1),
        std::make_shared<engine::Material>(engine::Color::Cyan(), "crystal_glass"));
    crystal = go->AddComponent<CaveCrystal>();
    // Reset collects the renderer, model and colliders from the finished object, so it has to come
    // after they are added.
    crystal->Reset();
  }
  // The template registry is static and outlives the fixture, so the test's template is taken out
  // again.
  ~CaveCrystalTest() override { engine::TemplateRegistry::Unregister("TestShards"); }

  // A limb of a cheerleader, or a plain object, touching the crystal's trigger.
  void TouchBy(bool cheerleader) {
    GameObject* who = GameObject::Create(cheerleader ? "Cheer" : "Ball");
    if (cheerleader) who->AddComponent<Cheerleader>();
    // The collider sits on a child, so the crystal has to look up the parents to find the
    // Cheerleader. The trigger callback is called directly, without a physics step.
    GameObject* limb = GameObject::Create("Limb", &who->transform());
    crystal->OnTriggerEnter(*limb->AddComponent<engine::BoxCollider>(Vec3(0.2f)));
  }
  static std::vector<ParticleMeshes*> Effects() { return engine::FindObjectsOfType<ParticleMeshes>(); }

  engine::BoxCollider* box = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  CaveCrystal* crystal = nullptr;
};

TEST_F(CaveCrystalTest, TheAuthoringSetUpFindsTheRendererTheModelAndTheOwnColliders) {
  EXPECT_EQ(crystal->mr.Get(), renderer);
  EXPECT_EQ(crystal->model.Get(), &renderer->gameObject());
  ASSERT_EQ(crystal->cols.size(), 1u);
  EXPECT_EQ(crystal->cols[0].Get(), box);
}

TEST_F(CaveCrystalTest, ACheerleaderShattersItIntoTheShardsInARandomOrderAndTheNextOneFindsItWhole) {
  // The ball goes first, while the crystal is whole, so a wrong shatter would be visible.
  TouchBy(false);
  EXPECT_TRUE(crystal->model->activeSelf()) << "only a cheerleader shatters it";
  EXPECT_TRUE(Effects().empty());

  TouchBy(true);
  EXPECT_FALSE(crystal->model->activeSelf());
  EXPECT_FALSE(box->enabled());
  const std::vector<ParticleMeshes*> fx = Effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0]->transform().position(), renderer->worldBounds().center);
  EXPECT_EQ(fx[0]->transform().localScale(), Vec3(2));
  // Compared by pointer: the renderer's crystal_glass has replaced the template's own ShardOwn. A
  // renderer with the material Rock leaves ShardOwn in place, as a later test shows.
  EXPECT_EQ(fx[0]->material, renderer->material) << "the shards take the crystal's glass";
  EXPECT_TRUE(fx[0]->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
  const auto& shipped = PrefabResources::Instance()->caveCrystalFXMeshes;
  // The order is shuffled, so only the contents are compared: each shipped mesh has to appear
  // exactly once.
  EXPECT_TRUE(std::is_permutation(fx[0]->meshes.begin(), fx[0]->meshes.end(), shipped.begin(), shipped.end()));
  Step();
  EXPECT_EQ(fx[0]->shownCount(), 6) << "a shard mesh for every particle";

  // Over many shatters the order changes.
  std::set<std::vector<engine::Mesh*>> orders;
  // Five meshes have 120 orders, so with an even shuffle it is next to impossible for twelve
  // shatters to agree.
  for (int i = 0; i < 12; ++i) {
    crystal->SpawnParticles();
    std::vector<engine::Mesh*> order;
    // No step runs in this loop, so the earlier effects are still there; the last one found is
    // read as the newest.
    for (const auto& m : Effects().back()->meshes) order.push_back(m.get());
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);

  crystal->OnNewCheer();
  EXPECT_TRUE(crystal->model->activeSelf());
  EXPECT_TRUE(box->enabled());
}

TEST_F(CaveCrystalTest, WithDisabledCollidersItShowsForEveryCheerleaderButStaysUntouchable) {
  crystal->disableColliders = true;
  // The second round shows that the colliders also stay off when OnNewCheer is repeated.
  for (int round = 0; round < 2; ++round) {
    crystal->OnNewCheer();
    EXPECT_TRUE(crystal->model->activeSelf());
    EXPECT_FALSE(box->enabled());
  }
}

TEST_F(CaveCrystalTest, ARendererWithoutACrystalMaterialLeavesTheEffectsOwn) {
  renderer->material = std::make_shared<engine::Material>(engine::Color::Gray(), "Rock");
  crystal->SpawnParticles();
  ASSERT_EQ(Effects().size(), 1u);
  ASSERT_NE(Effects()[0]->material, nullptr);
  EXPECT_EQ(Effects()[0]->material->name, "ShardOwn");
}

// ---- Decorations

class SimpleDecorationTest : public engine::test::CoreFixture {
 protected:
  SimpleDecorationTest() {
    GameObject* go = GameObject::Create("Palm");
    trunk = std::make_shared<engine::Material>(engine::Color::Red(), "Trunk");
    leaves = std::make_shared<engine::Material>(engine::Color::Green(), "Leaves");
    GameObject* a = GameObject::Create("Trunk", &go->transform());
    a->AddComponent<engine::MeshRenderer>(Shape(engine::MeshShapeKind::Cylinder, 0.2f), trunk);
    // The order of the children sets the material slots: slot 0 is the trunk and slot 1 the
    // leaves.
    GameObject* b = GameObject::Create("Leaves", &go->transform());
    b->AddComponent<engine::MeshRenderer>(Shape(engine::MeshShapeKind::Sphere, 1), leaves);
    deco = go->AddComponent<SimpleDecoration>();
    // Records the current look as the "default" variation, so the children must be complete by
    // now.
    deco->Reset();
  }
  std::shared_ptr<engine::Material> trunk, leaves;
  SimpleDecoration* deco = nullptr;
};

TEST_F(SimpleDecorationTest, TheDefaultLookHoldsTheCurrentMeshAndMaterials) {
  ASSERT_EQ(deco->variations.size(), 1u);
  EXPECT_EQ(deco->variations[0].name, "default");
  EXPECT_EQ(deco->variations[0].mesh, deco->mr->mesh);
  EXPECT_EQ(*deco->variations[0].materials, (std::vector<std::shared_ptr<engine::Material>>{trunk, leaves}));
  EXPECT_EQ(deco->GetCurrentVariation(), &deco->variations[0]);
}

TEST_F(SimpleDecorationTest, ALookWithOnlyItsSecondMaterialChangesOnlyThatSlot) {
  auto snow = std::make_shared<engine::Material>(engine::Color::White(), "Snow");
  SimpleDecoration::Variation winter;
  winter.name = "winter";
  // A null entry keeps what its slot already has, so slot 0 stays with the trunk material.
  winter.materials = std::vector<std::shared_ptr<engine::Material>>{nullptr, snow};
  deco->variations.push_back(winter);
  const std::shared_ptr<engine::Mesh> mesh = deco->mr->mesh;

  EXPECT_TRUE(deco->SetVariation("winter"));
  EXPECT_EQ(deco->CurrentMaterials(), (std::vector<std::shared_ptr<engine::Material>>{trunk, snow}));
  EXPECT_EQ(deco->mr->mesh, mesh) << "an empty mesh keeps the current one";
  // The null entry also counts as a match: {null, snow} fits {trunk, snow}, while the default look
  // no longer fits because slot 1 is not the leaves.
  EXPECT_EQ(deco->GetCurrentVariation(), &deco->variations[1]);
  EXPECT_FALSE(deco->SetVariation("summer"));
  // Neither the unknown name before this nor a null name may touch the materials, so snow has to
  // remain.
  deco->SetVariation(nullptr);
  EXPECT_EQ(deco->CurrentMaterials()[1], snow);
}

TEST_F(SimpleDecorationTest, ALookWithoutMaterialsNeverMatches) {
  deco->variations.clear();
  SimpleDecoration::Variation none;
  none.name = "none";
  deco->variations.push_back(none);
  // An absent list and an empty list are different states of the optional, and neither may match.
  // push_back copied the first look, so changing the local here leaves that entry without a list.
  none.materials = std::vector<std::shared_ptr<engine::Material>>{};
  deco->variations.push_back(none);
  EXPECT_EQ(deco->GetCurrentVariation(), nullptr);
}

// ---- Toon water

class ToonWaterTest : public engine::test::CoreFixture {};

TEST_F(ToonWaterTest, WithoutANormalsShaderOnlyTheDepthModeIsRequested) {
  GameObject* go = GameObject::Create("Camera");
  go->AddComponent<engine::Camera>();
  ToonWaterScripts* water = go->AddComponent<ToonWaterScripts>();
  Step();
  EXPECT_EQ(water->requestedMode(), ToonWaterScripts::DepthTextureMode::Depth);
  EXPECT_FALSE(water->cloneCamera);
  EXPECT_EQ(water->renderTexture, nullptr);
  EXPECT_EQ(go->transform().childCount(), 0);
}

TEST_F(ToonWaterTest, WithANormalsShaderANormalsCameraDrawsFirstIntoAScreenSizedTexture) {
  // The normals texture takes its size from the screen, so the screen has to be set before the
  // component's first step.
  engine::Screen::Set(540, 960);
  GameObject* go = GameObject::Create("Camera");
  engine::Camera* camera = go->AddComponent<engine::Camera>();
  // Values chosen to be recognisable in the normals camera: it copies the field of view, 40, and
  // takes a depth one lower, 2 - 1 = 1, which makes it draw first.
  camera->depth = 2;
  camera->fieldOfView = 40;
  ToonWaterScripts* water = go->AddComponent<ToonWaterScripts>();
  // Has to be set before the first step, because that is when the component decides whether to
  // create the normals camera.
  water->normalsShader = "Hidden/Normals";
  Step();
  ASSERT_TRUE(water->cloneCamera);
  EXPECT_EQ(water->cloneCamera->gameObject().name(), "Normals camera");
  EXPECT_EQ(water->cloneCamera->transform().parent(), &go->transform());
  EXPECT_FLOAT_EQ(water->cloneCamera->depth, 1);
  EXPECT_FLOAT_EQ(water->cloneCamera->fieldOfView, 40);
  EXPECT_EQ(engine::Camera::main(), camera) << "the game camera still renders the picture";
  ASSERT_NE(water->renderTexture, nullptr);
  EXPECT_EQ(water->renderTexture->width(), 540);
  EXPECT_EQ(water->renderTexture->height(), 960);
  EXPECT_EQ(water->renderTextureDepthBits, 24);
  // The published texture is read through a static function, so readers need no reference to the
  // component.
  EXPECT_EQ(ToonWaterScripts::PublishedNormals(), water->renderTexture);
}

// ---- Effect helpers

class FxLifetimeTest : public engine::test::CoreFixture {};

TEST_F(FxLifetimeTest, AnEffectGoesOnceItsParticlesAreGoneOrItsTimeIsUp) {
  engine::ParticleSystemSettings burst;
  burst.looping = false;
  burst.duration = 0.5f;
  burst.rateOverTime = 0;
  // Particles live 1 s although emission ends at 0.5 s. An effect removed at the end of its
  // duration would already be missing at the 0.9 s check.
  burst.startLifetime = engine::FloatRange(1.0f);
  burst.bursts = {engine::ParticleBurst{}};
  GameObject* a = GameObject::Create("Burst");
  a->AddComponent<engine::ParticleSystem>(burst);
  a->AddComponent<FxLifetime>();
  engine::ParticleSystemSettings endless;
  GameObject* b = GameObject::Create("Endless");
  b->AddComponent<engine::ParticleSystem>(endless);
  b->AddComponent<FxLifetime>()->maxSeconds = 3;
  // A Ref tests false once its object is destroyed; the raw pointers a and b would dangle and
  // cannot be used for these checks.
  engine::Ref<GameObject> ra = a, rb = b;
  Step(54);  // 0.9 s
  EXPECT_TRUE(ra);
  Step(18);  // 1.2 s: the burst's particles are gone
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  // 54 + 18 + 120 = 192 frames make 3.2 s, past the limit of 3 s.
  Step(120);
  EXPECT_FALSE(rb) << "a looping effect is cut at its longest life";
}

}  // namespace
