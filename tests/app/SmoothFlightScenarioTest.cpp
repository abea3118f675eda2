// The first level played at 60 frames a second: while a cheerleader or the camera moves, every frame
// draws them somewhere new, although physics (and the camera's follow in flight) steps only 50 times a
// second (without blending one frame in six would repeat the one before it).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/app/ScenarioFixture.h"

namespace {

class SmoothFlightScenarioTest : public app_test::ScenarioFixture {};

// Every bone of one character's skin as drawn, and as simulated, in one frame.
struct CharacterFrame {
  int frame = 0;
  std::vector<float> drawn;
  std::vector<float> simulated;
};

void Append(std::vector<float>& out, const engine::Mat4& m) {
  const float* p = &m[0][0];
  out.insert(out.end(), p, p + 16);
}

// Farthest any part moved between two frames, metres.
float Moved(const std::vector<float>& a, const std::vector<float>& b) {
  float most = 0;
  for (size_t i = 12; i + 2 < a.size() && i + 2 < b.size(); i += 16) {
    most = std::max({most, std::abs(a[i] - b[i]), std::abs(a[i + 1] - b[i + 1]), std::abs(a[i + 2] - b[i + 2])});
  }
  return most;
}

bool Same(const std::vector<float>& a, const std::vector<float>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

constexpr int kCamera = -1;        // the main camera's entry among the characters
constexpr float kMoving = 0.001f;  // metres over two frames (6 cm/s)

TEST_F(SmoothFlightScenarioTest, NoTwoConsecutiveFramesRepeatWhileACheerleaderOrTheCameraMoves) {
  std::map<int, std::vector<CharacterFrame>> byCharacter;  // by the skinned renderer's instance id
  int frame = 0;
  drawFrames = true;  // the camera's pose is read from the frame collected for the renderer
  // Right after the frame is collected: what the renderer was given.
  const int hook = engine_.AddHook(
      engine::FrameStage::Render,
      [&] {
        ++frame;
        engine::RenderSystem& render = engine::RenderSystem::Current();
        for (const engine::SkinnedMeshRenderer* s : render.skinnedRenderers().items()) {
          CharacterFrame f{frame, {}, {}};
          for (const engine::Ref<engine::GameObject>& ref : s->bones) {
            const engine::GameObject* bone = ref.Get();
            if (!bone) continue;
            Append(f.drawn, render.drawOffsets.DrawMatrix(bone->transform()));
            Append(f.simulated, bone->transform().localToWorldMatrix());
          }
          byCharacter[s->GetInstanceID()].push_back(std::move(f));
        }
        // The camera too: a follow stepped with the physics would make the whole picture judder.
        if (const engine::Camera* cam = render.mainCamera(); cam && render.lastFrame().camera.valid) {
          CharacterFrame f{frame, {}, {}};
          Append(f.drawn, render.lastFrame().camera.view);
          Append(f.simulated, cam->viewMatrix());
          byCharacter[kCamera].push_back(std::move(f));
        }
      },
      engine::RenderSystem::kRenderHookOrder + 1);
  const nlohmann::json report = Play("win-first-level.json");
  engine_.RemoveHook(hook);
  ASSERT_TRUE(report.contains("levels"));
  ASSERT_EQ(report["levels"][0]["result"], "won");

  int movingFrames = 0, repeatedDrawn = 0, repeatedSimulated = 0, afterPlacement = 0;
  ASSERT_GT(byCharacter.count(kCamera), 0u);
  for (const auto& [id, frames] : byCharacter) {
    for (size_t i = 2; i < frames.size(); ++i) {
      const CharacterFrame& earlier = frames[i - 2];
      const CharacterFrame& before = frames[i - 1];
      const CharacterFrame& now = frames[i];
      if (earlier.frame + 2 != now.frame) continue;  // not drawn on every one of these frames
      // Moving: some part went at least a millimetre over the last two frames, which always span a physics
      // step (the drawing lags the simulation by up to one step, so that is the motion being drawn).
      // Settling by hundredths of a millimetre while she stands is not motion anyone sees.
      if (Moved(earlier.simulated, now.simulated) < kMoving) continue;
      ++movingFrames;
      repeatedSimulated += Same(before.simulated, now.simulated) ? 1 : 0;
      // Placed by game code on the frame before (drawn right where the simulation has her, which a blend
      // that lags the steps never is): her history starts afresh there, so this one frame may repeat it.
      const bool placed = Same(before.drawn, before.simulated) && !Same(earlier.simulated, before.simulated);
      if (Same(before.drawn, now.drawn) && placed) {
        ++afterPlacement;
      } else if (Same(before.drawn, now.drawn)) {
        ++repeatedDrawn;
        ADD_FAILURE() << "character " << id << " drawn the same at frames " << before.frame << " and " << now.frame;
      }
    }
  }
  std::printf("moving frames %d, repeated as simulated %d, repeated as drawn %d, after a placement %d\n", movingFrames,
              repeatedSimulated, repeatedDrawn, afterPlacement);
  // The level has runs and flights to watch, and the unblended poses do repeat (the test can see it).
  EXPECT_GT(movingFrames, 300);
  EXPECT_GT(repeatedSimulated, movingFrames / 10);
  EXPECT_EQ(repeatedDrawn, 0);
  EXPECT_LE(afterPlacement, 8) << "a placement now and then, not a steady judder";
}

}  // namespace
