/*
 * Follows a screen effect from the component that holds it to the frame the renderer receives. The
 * fixture puts a camera and the component on one game object; a test changes the component, runs a
 * frame through Effect() and looks at what the render system recorded for that frame. The last
 * test fills the component from JSON and checks that the material it had before stays untouched.
 */
#include "toolkit/CameraPostProcess.h"

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

using engine::ScreenMaterial;
using QuorvinExtra::CameraPostProcess;

class CameraPostProcessTest : public engine::test::CoreFixture {
 protected:
  CameraPostProcessTest() {
    engine::GameObject* g = engine::GameObject::Create("Main Camera");
    camera = g->AddComponent<engine::Camera>();
    post = g->AddComponent<CameraPostProcess>();
  }
  /// The effect the renderer was handed in the frame just run.
  const std::optional<ScreenMaterial>& Effect() {
    // Each call runs one frame, so changes must be made before it. The result refers to the render
    // system's record of the last frame, not to a copy.
    Step();
    return engine::RenderSystem::Current().lastFrame().camera.postEffect;
  }
  // Builds a new material on each call. Zero saturation serves as the mark by which a test
  // recognises it in the frame.
  static std::shared_ptr<ScreenMaterial> Grey() {
    auto m = std::make_shared<ScreenMaterial>();
    m->saturation = 0;
    return m;
  }

  engine::Camera* camera = nullptr;
  CameraPostProcess* post = nullptr;
};

TEST_F(CameraPostProcessTest, TheFrameCarriesTheEffectOnlyWhenOnWithAMaterial) {
  struct Case {
    bool isOn;
    bool hasMaterial;
    bool expected;
  };
  // Covers all four combinations of switch and material; only the one with both carries an effect.
  for (const Case c :
       {Case{false, false, false}, Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    post->isOn = c.isOn;
    post->material = c.hasMaterial ? Grey() : nullptr;
    const auto& effect = Effect();
    ASSERT_EQ(effect.has_value(), c.expected) << "isOn " << c.isOn << ", material " << c.hasMaterial;
    if (effect) {
      EXPECT_EQ(effect->saturation, 0.0f);
    }
  }
}

TEST_F(CameraPostProcessTest, DisablingDropsTheEffectAndEnablingBringsItBack) {
  post->isOn = true;
  post->material = Grey();
  ASSERT_TRUE(Effect().has_value());
  post->SetEnabled(false);
  // Checked before any frame runs: disabling takes the effect off the camera at once and does not
  // wait for the next update.
  EXPECT_EQ(camera->postEffect, nullptr);
  EXPECT_FALSE(Effect().has_value());
  post->SetEnabled(true);
  EXPECT_TRUE(Effect().has_value()) << "OnEnable applies it for the very next frame";
  post->gameObject().SetActive(false);
  post->gameObject().SetActive(true);
  // Reactivating the object has just applied the effect again, so the switch must take it back
  // within the coming frame.
  post->isOn = false;
  EXPECT_FALSE(Effect().has_value()) << "a switch in Update shows in the same frame";
}

TEST_F(CameraPostProcessTest, EditsToTheMaterialShowInTheNextFrame) {
  post->isOn = true;
  post->material = Grey();
  // Runs a frame with the unedited material first, so the new values can only arrive if later
  // edits are picked up.
  Step();
  post->material->saturation = 0.5f;
  post->material->vignette = 0.3f;
  const auto& effect = Effect();
  ASSERT_TRUE(effect.has_value());
  EXPECT_EQ(effect->saturation, 0.5f);
  EXPECT_EQ(effect->vignette, 0.3f);
}

TEST_F(CameraPostProcessTest, ReadsFromTemplateDataWithAnInlineMaterial) {
  // Keeps a second owner of the old material, so it can still be examined after the read has given
  // the component another one.
  auto shared = post->material = Grey();
  engine::LoadReport report;
  engine::LoadContext ctx(report, "GameScene.json");
  const auto j = nlohmann::json::parse(
      R"({"type": "CameraPostProcess", "isOn": true, "material": {"contrast": 1.1, "vignette": 0.25}})");
  engine::FieldList<CameraPostProcess>::Of().Read(*post, j, ctx, {"type"});
  EXPECT_TRUE(report.ok());
  EXPECT_EQ(report.warningCount(), 0);
  EXPECT_TRUE(post->isOn);
  ASSERT_NE(post->material, nullptr);
  EXPECT_FLOAT_EQ(post->material->contrast, 1.1f);
  EXPECT_FLOAT_EQ(post->material->vignette, 0.25f);
  // The data names contrast and vignette only, so the 0 comes from the grey material: the new one
  // starts with the old one's values and the given keys go on top.
  EXPECT_EQ(post->material->saturation, 0.0f) << "keys not given keep the value the data was read onto";
  EXPECT_NE(post->material, shared);
  EXPECT_EQ(shared->contrast, 1.0f) << "whoever else held the old material never sees data change it";
  EXPECT_TRUE(engine::FieldList<CameraPostProcess>::Of().Write(*post)["material"].is_object());

  // An explicit null clears the material, whereas a key left out of the material's data keeps its
  // value.
  engine::FieldList<CameraPostProcess>::Of().Read(*post, nlohmann::json::parse(R"({"material": null})"), ctx);
  EXPECT_EQ(post->material, nullptr);
  EXPECT_FALSE(Effect().has_value());
}

}  // namespace
