/*
 * Checks that the world's assets register and that a scene template can create the world's
 * controllers. Registration comes first, since the template names its component types as text. The
 * recipe is then instantiated and the fields read back from the built components. One report runs
 * through both the config validation and the build.
 */
#include <gtest/gtest.h>

#include "engine/assets/DataAssetRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/Template.h"
#include "tests/engine/core/CoreFixture.h"
#include "world/EnvironmentController.h"
#include "world/FXController.h"
#include "world/WorldAssets.h"

namespace {

using WorldAssetsTest = engine::test::CoreFixture;

TEST_F(WorldAssetsTest, ASceneTemplateBuildsTheControllersWithTheirDesignerFields) {
  WorldAssets::Register();
  WorldAssets::Register();  // a second boot must be harmless
  EXPECT_TRUE(engine::DataAssetRegistry::Contains("EnvironmentConfig"));

  engine::LoadReport report;
  EXPECT_TRUE(engine::DataAssetRegistry::Validate("EnvironmentConfig", report));
  EXPECT_TRUE(report.ok());

  const auto recipe = engine::Template::FromJson("TestEnvironment", nlohmann::json::parse(R"({
    "name": "Environment",
    "components": [
      {"type": "EnvironmentController", "winDimAmount": 0.5, "dimSkyColor": "#102040", "modelDimColor": [0.1, 0, 0.2]},
      {"type": "FXController"}
    ]})"));
  engine::GameObject* go = engine::Instantiate(recipe, nullptr, report);
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(report.ok());
  auto* env = go->GetComponent<EnvironmentController>();
  ASSERT_NE(env, nullptr);
  EXPECT_FLOAT_EQ(env->winDimAmount, 0.5f);
  // The last hex pair of the colour, 40, is 64 of 255, about 0.251.
  EXPECT_NEAR(env->dimSkyColor.b, 64.0f / 255.0f, 1e-5f);
  // The recipe lists three numbers only, so the alpha of 1 comes from the reader.
  EXPECT_EQ(env->modelDimColor, engine::Color(0.1f, 0, 0.2f, 1));
  EXPECT_NE(go->GetComponent<FXController>(), nullptr);
}

}  // namespace
