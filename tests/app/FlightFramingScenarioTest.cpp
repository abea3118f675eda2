// The play camera's framing in the first level's first flight: she fills at least a tenth of the screen's
// height (so a flip reads as a body turning over), and the stack she flies to stays in the picture.

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameController.h"
#include "game/LevelRoot.h"
#include "tests/app/ScenarioFixture.h"

namespace {

class FlightFramingScenarioTest : public app_test::ScenarioFixture {};

// The first flight of the example script (she leaves the first pad at about 6.5 s).
constexpr int kFirstFlightFrame = 400, kLastFlightFrame = 440;

TEST_F(FlightFramingScenarioTest, InFlightSheFillsATenthOfTheHeightWithTheStackInView) {
  int frame = 0, watched = 0;
  float smallestShare = std::numeric_limits<float>::max();
  int stackOutOfView = 0;
  const int hook = engine_.AddHook(
      engine::FrameStage::Render,
      [&] {
        ++frame;
        if (frame < kFirstFlightFrame || frame > kLastFlightFrame) return;
        engine::RenderSystem& render = engine::RenderSystem::Current();
        const engine::Camera* cam = render.mainCamera();
        if (!cam) return;
        // She is the character the camera follows: the nearest one.
        const engine::SkinnedMeshRenderer* her = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const engine::SkinnedMeshRenderer* s : render.skinnedRenderers().items()) {
          const float d = glm::length(s->worldBounds().center - cam->transform().position());
          if (d < nearest) nearest = d, her = s;
        }
        if (!her) return;
        // Her silhouette's height on screen: every corner of the box each bone carries of her skin.
        float top = -std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::max();
        const engine::SkinnedMesh* skin = her->skin().get();
        for (size_t i = 0; skin && i < skin->inverseBind.size() && i < her->bones.size(); ++i) {
          if (skin->BoneUnused(i) || !her->bones[i]) continue;
          const engine::Mat4 m = her->bones[i]->transform().localToWorldMatrix();
          const engine::Bounds& b = skin->boneBounds()[i];
          for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 local =
                b.center + b.extents * engine::Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const float y = cam->WorldToScreenPoint(engine::Vec3(m * engine::Vec4(local, 1))).y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
          }
        }
        smallestShare = std::min(smallestShare, (top - bottom) / static_cast<float>(engine::Screen::height()));
        if (const LevelRoot* root = GameController::ActiveRoot()) {
          const engine::Vec3 s =
              cam->WorldToScreenPoint(root->transform().TransformPoint(root->stack().GetCurrentStackPosition()));
          const bool inView = s.z > 0 && s.x >= 0 && s.x <= static_cast<float>(engine::Screen::width()) && s.y >= 0 &&
                              s.y <= static_cast<float>(engine::Screen::height());
          stackOutOfView += inView ? 0 : 1;
        }
        ++watched;
      },
      engine::RenderSystem::kRenderHookOrder + 1);
  const nlohmann::json report = Play("win-first-level.json");
  engine_.RemoveHook(hook);
  ASSERT_EQ(report["levels"][0]["result"], "won");
  ASSERT_EQ(watched, kLastFlightFrame - kFirstFlightFrame + 1);
  std::printf("smallest share of the screen's height in flight %.3f\n", smallestShare);
  EXPECT_GE(smallestShare, 0.1f) << "her height on screen, as a share of the screen's";
  EXPECT_EQ(stackOutOfView, 0) << "frames of the flight with the stack out of the picture";
}

}  // namespace
