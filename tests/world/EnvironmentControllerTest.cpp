/*
 * Checks that a level start applies the gravity, sky, fog and ground colours that belong to the
 * level's type and theme, and that dimming blends the sky towards a dim colour. The fixture
 * installs its own config, MakeLevel makes a new level the active one, and the tests call
 * OnGameStart by hand to apply it. Results are mostly read from the global physics, render and
 * shader state, not from the controller. Timed dims are tweens, so the tests run frames with Step
 * to move them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/GameController.h"
#include "game/LevelMap.h"
#include "game/LevelRoot.h"
#include "tests/engine/core/CoreFixture.h"
#include "world/CameraController.h"
#include "world/EnvironmentConfig.h"
#include "world/EnvironmentController.h"
#include "world/FXController.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kFarmSky{0.5f, 0.8f, 1.0f, 1.0f};
constexpr Color kCaveSky{0.2f, 0.1f, 0.4f, 1.0f};
// Differs from the farm sky in red, green and blue, so a blend between the two shows in each of
// these channels.
constexpr Color kDimSky{0.0f, 0.0f, 0.2f, 1.0f};
constexpr Color kCaveStone{0.35f, 0.3f, 0.45f, 1.0f};
constexpr Color kCaveSlab{0.6f, 0.55f, 0.7f, 1.0f};

void ExpectColorNear(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Not clamped: t = 0 gives a and t = 1 gives b. From the farm sky to the dim sky at 0.25, red is
// 0.5 - 0.125 = 0.375, green 0.8 - 0.2 = 0.6 and blue 1 - 0.2 = 0.8.
Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A scene with a game controller (kept disabled so it does not start a level of its own), a level root
// of the chosen type on a map of the chosen theme, and the environment controller; the environment
// settings are the test's own (gravities -7 / -2 so they cannot be mistaken for the defaults).
class EnvironmentControllerTest : public engine::test::CoreFixture {
 protected:
  EnvironmentControllerTest() {
    auto config = std::make_unique<EnvironmentConfig>();
    config->defaultGravity = -7.0f;
    config->bonusGravity = -2.0f;
    // Sets no ground or lane colour, which the painting test relies on.
    EnvironmentEntry farm;
    farm.theme = MapTheme::Farm;
    farm.skyColor = kFarmSky;
    farm.fogStart = 20;
    farm.fogEnd = 80;
    EnvironmentEntry cave;
    cave.theme = MapTheme::Cave;
    cave.skyColor = kCaveSky;
    cave.fogStart = 5;
    cave.fogEnd = 30;
    cave.groundColor = kCaveStone;
    cave.laneColor = kCaveSlab;
    config->entries = {farm, cave};
    config->defaultEntry.skyColor = Color::Gray();
    // Installed before the controller is created, so that it never exists without these settings.
    // The local pointer is empty from here on.
    EnvironmentConfig::Install(EnvironmentConfig::kAssetName, std::move(config));

    game = GameObject::Create("Game")->AddComponent<GameController>();
    game->SetEnabled(false);
    env = GameObject::Create("Environment")->AddComponent<EnvironmentController>();
    env->dimSkyColor = kDimSky;
  }

  LevelRoot* MakeLevel(LevelType type, MapTheme theme) {
    auto* root = GameObject::Create("Level")->AddComponent<LevelRoot>();
    root->levelType = type;
    auto* map = GameObject::Create("Map", &root->transform())->AddComponent<LevelMap>();
    map->theme = theme;
    root->map = map;
    // Adopted only once the type and map are set. A later call makes its own root the active one,
    // so a test can build several levels in turn.
    game->flow().AdoptRoot(root);
    return root;
  }

  static Color Fog() { return engine::RenderSystem::Current().settings.fogColor; }
  // Reads the shader global and not the controller's value, which shows that the dim was really
  // passed on.
  static float Dim() { return engine::Shader::GetGlobalFloat(engine::Shader::kGlobalDim); }

  GameController* game = nullptr;
  EnvironmentController* env = nullptr;
};

TEST_F(EnvironmentControllerTest, LevelStartSetsTheGravityOfTheLevelType) {
  struct Case {
    LevelType type;
    float gravity;
  };
  // Normal comes again after Bonus, to show that the low bonus gravity does not carry over into
  // the next level.
  for (const Case& c :
       {Case{LevelType::Normal, -7.0f}, Case{LevelType::Bonus, -2.0f}, Case{LevelType::Normal, -7.0f}}) {
    MakeLevel(c.type, MapTheme::Farm);
    env->OnGameStart();
    EXPECT_EQ(engine::Physics::gravity(), engine::Vec3(0, c.gravity, 0)) << engine::EnumToName(c.type);
  }
}

TEST_F(EnvironmentControllerTest, WithoutItsAssetTheGravityIsTheDefault) {
  EXPECT_EQ(EnvironmentController::GravityFor(nullptr, LevelType::Normal), engine::Vec3(0, -5.75f, 0));
  EXPECT_EQ(EnvironmentController::GravityFor(nullptr, LevelType::Bonus), engine::Vec3(0, -2.75f, 0));
}

TEST_F(EnvironmentControllerTest, LevelStartTakesTheThemeEntryAndClearsTheDim) {
  MakeLevel(LevelType::Normal, MapTheme::Cave);
  // A duration of 0 sets the dim at once, without a Step, so OnGameStart has something to clear.
  env->DimEnvironment(0.8f, 0);
  env->OnGameStart();
  ASSERT_TRUE(env->currentEnvironment.has_value());
  EXPECT_EQ(env->currentEnvironment->theme, MapTheme::Cave);
  EXPECT_EQ(env->normalSkyColor(), kCaveSky);
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
  EXPECT_EQ(Fog(), kCaveSky);
  EXPECT_FLOAT_EQ(engine::RenderSystem::Current().settings.fogStart, 5.0f);
  EXPECT_FLOAT_EQ(engine::RenderSystem::Current().settings.fogEnd, 30.0f);

  MakeLevel(LevelType::Normal, MapTheme::Snow);
  env->OnGameStart();
  ASSERT_TRUE(env->currentEnvironment.has_value());
  EXPECT_EQ(env->normalSkyColor(), Color::Gray()) << "Snow has no entry: the default entry";
}

TEST_F(EnvironmentControllerTest, TheThemePaintsTheGroundAndLanesOfTheMapAndNothingElse) {
  // The map's floor and lane share one grass material with a tree, as a map's materials may.
  auto grass = std::make_shared<engine::Material>(Color::Green(), "Grass");
  grass->unlit = true;
  auto build = [&](MapTheme theme) {
    LevelRoot* root = MakeLevel(LevelType::Normal, theme);
    GameObject* envObj = GameObject::Create("Env", &root->map->transform());
    root->map->envParent = &envObj->transform();
    GameObject* ground = GameObject::Create("Ground", &envObj->transform());
    auto* floor = GameObject::Create("Mesh", &ground->transform())->AddComponent<engine::MeshRenderer>(nullptr, grass);
    // Lane2 and Tree are set up alike except for their names. The ground's renderer sits on a
    // child object and the lane's on the lane itself, so painting has to cope with both layouts.
    auto* lane = GameObject::Create("Lane2", &envObj->transform())->AddComponent<engine::MeshRenderer>(nullptr, grass);
    auto* tree = GameObject::Create("Tree", &envObj->transform())->AddComponent<engine::MeshRenderer>(nullptr, grass);
    return std::tuple{floor, lane, tree};
  };
  auto [floor, lane, tree] = build(MapTheme::Cave);
  env->OnGameStart();
  EXPECT_EQ(floor->material->color, kCaveStone);
  EXPECT_EQ(lane->material->color, kCaveSlab);
  EXPECT_TRUE(floor->material->unlit) << "only the colour changes";
  EXPECT_NE(floor->material->id(), grass->id()) << "a material of its own, batched apart";
  EXPECT_EQ(tree->material, grass) << "the props keep theirs";
  EXPECT_EQ(grass->color, Color::Green()) << "the shared material is left alone";
  // Has to run before the farm level is built below, because that changes the active root.
  EXPECT_EQ(EnvironmentController::PaintGround(*env->currentEnvironment, *GameController::ActiveRoot()), 0)
      << "painted already: nothing to do again";

  auto [farmFloor, farmLane, farmTree] = build(MapTheme::Farm);
  env->OnGameStart();
  EXPECT_EQ(farmFloor->material, grass) << "a theme without colours keeps the map's";
  EXPECT_EQ(farmLane->material, grass);
}

TEST_F(EnvironmentControllerTest, WithoutALevelTheSkyIsCyanAndGravityNormal) {
  env->OnGameStart();
  EXPECT_FALSE(env->currentEnvironment.has_value());
  // The installed default entry is grey, so cyan shows that it is not used when there is no level.
  // The gravity still comes from the installed config.
  EXPECT_EQ(env->normalSkyColor(), Color::Cyan());
  EXPECT_EQ(Fog(), Color::Cyan());
  EXPECT_EQ(engine::Physics::gravity(), engine::Vec3(0, -7.0f, 0));
}

TEST_F(EnvironmentControllerTest, TheSkyFollowsTheDim) {
  // The game camera's background is the sky too.
  auto* cam = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->gameObject().AddComponent<CameraController>()->cam = cam;
  MakeLevel(LevelType::Normal, MapTheme::Farm);
  env->OnGameStart();
  for (float dim : {0.0f, 0.25f, 0.6f, 1.0f}) {
    env->DimEnvironment(dim, 0);
    EXPECT_FLOAT_EQ(env->GlobalDim(), dim);
    ExpectColorNear(Fog(), Lerp(kFarmSky, kDimSky, dim));
    ExpectColorNear(cam->backgroundColor, Lerp(kFarmSky, kDimSky, dim));
  }
}

TEST_F(EnvironmentControllerTest, WinDimRisesToItsAmountOverTheGivenTime) {
  MakeLevel(LevelType::Normal, MapTheme::Farm);
  env->OnGameStart();
  Step();
  env->WinDim(1.0f);

  float previous = 0.0f;
  // Over a 1 s tween the elapsed seconds equal the progress, from 0.1 after the first frame to 0.9
  // after the last. Stopping short of the end keeps the strict comparison with winDimAmount valid,
  // since the finished dim is equal to it.
  for (int i = 0; i < 9; ++i) {  // 0.9 s of the 1 s tween
    Step(1, 0.1);
    const float dim = Dim();
    // The library's default easing over the elapsed time: the start is the frame after the request.
    EXPECT_NEAR(dim, env->winDimAmount * engine::EvaluateEase(engine::kDefaultEase, 0.1f * (i + 1)), 1e-4f)
        << "frame " << i;
    EXPECT_GT(dim, previous) << "frame " << i;
    EXPECT_LT(dim, env->winDimAmount) << "frame " << i;
    ExpectColorNear(Fog(), Lerp(kFarmSky, kDimSky, dim));
    previous = dim;
  }
  EXPECT_TRUE(engine::Tweens::IsTweening(env->dimTweenId()));
  // Brings the total to 1.1 s, clearly past the end of the tween. At a dim of 0.35 the sky's red
  // is 0.5 * 0.65 = 0.325.
  Step(2, 0.1);
  EXPECT_FLOAT_EQ(Dim(), 0.35f);
  ExpectColorNear(Fog(), Lerp(kFarmSky, kDimSky, 0.35f));
  EXPECT_FALSE(engine::Tweens::IsTweening(env->dimTweenId()));
  Step(30, 0.1);
  EXPECT_FLOAT_EQ(Dim(), 0.35f) << "the win dim stays until the next level start";
}

TEST_F(EnvironmentControllerTest, AnImmediateDimStopsARunningOne) {
  MakeLevel(LevelType::Normal, MapTheme::Farm);
  env->OnGameStart();
  env->DimEnvironment(1.0f, 2.0f);
  Step(5, 0.1);
  ASSERT_GT(Dim(), 0.0f);
  env->DimEnvironment(0.1f, 0);
  EXPECT_FLOAT_EQ(Dim(), 0.1f);
  EXPECT_FALSE(engine::Tweens::IsTweening(env->dimTweenId()));
  // These 3 s are longer than what was left of the 2 s tween, which would have pulled the dim up
  // to 1 if it were still alive.
  Step(30, 0.1);
  EXPECT_FLOAT_EQ(Dim(), 0.1f) << "the first tween must not carry on";
  ExpectColorNear(Fog(), Lerp(kFarmSky, kDimSky, 0.1f));
}

TEST_F(EnvironmentControllerTest, ATimedDimReplacesARunningOneFromWhereItIs) {
  MakeLevel(LevelType::Normal, MapTheme::Farm);
  env->OnGameStart();
  env->DimEnvironment(1.0f, 1.0f);
  Step(5, 0.1);
  const float reached = Dim();
  ASSERT_GT(reached, 0.0f);
  env->DimEnvironment(0.0f, 0.3f);  // ends well before the first request would have
  float previous = reached;
  // The 1.2 s cover the 0.3 s of the new tween and the 0.5 s left of the old one, which would lift
  // the dim again if it still ran. Equal values are allowed because the dim rests at 0 once the
  // new tween ends.
  for (int i = 0; i < 12; ++i) {
    Step(1, 0.1);
    EXPECT_LE(Dim(), previous) << "only the new request moves the dim, frame " << i;
    previous = Dim();
  }
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
}

TEST_F(EnvironmentControllerTest, EnableSetsTheModelDimColourAndDisableLeavesNoDim) {
  env->SetEnabled(false);
  // Changed while the controller is disabled, because enabling it is what hands the colour to the
  // shader global.
  env->modelDimColor = Color::Blue();
  env->SetEnabled(true);
  EXPECT_EQ(engine::Shader::GetGlobalColor(engine::Shader::kGlobalDimColor), Color::Blue());

  env->DimEnvironment(0.7f, 1.0f);
  Step(3, 0.1);
  // Only 0.3 s of the 1 s tween have run, so it is still under way when the object is deactivated.
  env->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(Dim(), 0.0f);
  Step(20, 0.1);
  EXPECT_FLOAT_EQ(Dim(), 0.0f) << "the dim tween died with the disable";
}

TEST_F(EnvironmentControllerTest, TheSingletonsAreFoundInTheScene) {
  EXPECT_EQ(EnvironmentController::Current(), env);
  auto* fx = GameObject::Create("FX")->AddComponent<FXController>();
  EXPECT_EQ(FXController::Current(), fx);
}

}  // namespace
