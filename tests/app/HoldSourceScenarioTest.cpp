// The shipped first-level script played with a finger, with the mouse and with the space bar: every tap
// and hold lasts the same frames whatever its source, so the three runs give the same report.

#include <gtest/gtest.h>

#include <vector>

#include "app/HeadlessReport.h"
#include "app/PlayRecorder.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/KeyState.h"
#include "engine/input/TouchInput.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/LocalClock.h"
#include "game/GamePrefs.h"

namespace {

enum class Source { Finger, Mouse, SpaceBar };

class HoldSourceScenarioTest : public ::testing::Test {
 protected:
  HoldSourceScenarioTest() { engine::Log::SetConsoleEcho(false); }
  ~HoldSourceScenarioTest() override {
    engine::PlayerPrefs::Close();
    engine::LocalClock::UseSystem();
    engine::Log::SetConsoleEcho(true);
  }

  // Plays the script's taps and holds from `source` (its calls as they are) in a fresh engine on the
  // in-memory preference store (a fresh player each time) and returns the report.
  static nlohmann::json Play(const engine::HeadlessScript& script, Source source) {
    engine::Engine host;
    engine::PlayerPrefs::Close();
    // The script answers the notification question by pressing its button; presses are not replayed here,
    // so the question is taken as answered.
    GamePrefs::SetAskedNoti(true);
    GameAssets::Register();
    GameScene::Register();
    BootScene::Register();
    BootScene::StartRun();
    PlayRecorder recorder;
    engine::Random::Seed(script.seed);
    if (script.date) engine::LocalClock::Set(*script.date);
    engine::TouchInput& touch = host.Service<engine::TouchInput>();
    engine::HeadlessApp app(host);

    struct Press {
      const engine::ScriptStep* step;
      int64_t downFrame = -1;
      bool released = false;
    };
    std::vector<Press> presses;
    std::vector<const engine::ScriptStep*> calls;
    for (const engine::ScriptStep& s : script.steps) {
      if (s.kind == engine::ScriptStep::Kind::Tap || s.kind == engine::ScriptStep::Kind::Hold) presses.push_back({&s});
      if (s.kind == engine::ScriptStep::Kind::Call) calls.push_back(&s);
    }
    const int finger = source == Source::Mouse ? 0 : 1;
    size_t nextCall = 0;
    int64_t frames = 0;
    // The script runner's timing: a step goes in before the first frame at or after its moment, and its
    // release before the first frame at or after its end, one frame later at the least.
    while (host.time().time < script.seconds - 1e-9) {
      const double now = host.time().time;
      const int64_t frame = host.time().frameCount;
      for (Press& p : presses) {
        if (p.downFrame >= 0 && !p.released && now >= p.step->at + p.step->duration - 1e-9 && frame > p.downFrame) {
          if (source == Source::SpaceBar) {
            touch.InjectKey(engine::kKeySpace, false);
          } else {
            touch.InjectFingerUp(finger, p.step->position);
          }
          p.released = true;
        }
      }
      for (Press& p : presses) {
        if (p.downFrame < 0 && p.step->at <= now + 1e-9) {
          if (source == Source::SpaceBar) {
            touch.InjectKey(engine::kKeySpace, true);
          } else {
            touch.InjectFingerDown(finger, p.step->position);
          }
          p.downFrame = frame;
        }
      }
      while (nextCall < calls.size() && calls[nextCall]->at <= now + 1e-9) {
        EXPECT_TRUE(engine::ScriptCommands::Invoke(calls[nextCall++]->name));
      }
      frames += app.RunFrames(1);
    }
    nlohmann::json report = HeadlessReport::Build(host, frames, {}, &recorder);
    engine::PlayerPrefs::Close();
    return report;
  }
};

TEST_F(HoldSourceScenarioTest, AFingerTheMouseAndTheSpaceBarGiveTheSameReport) {
  std::vector<std::string> errors;
  const auto script =
      engine::HeadlessScript::Load(std::string(BW_SOURCE_DIR) + "/examples/win-first-level.json", errors);
  ASSERT_TRUE(script.has_value());
  const Source sources[] = {Source::Finger, Source::Mouse, Source::SpaceBar};
  std::vector<nlohmann::json> reports;
  for (Source source : sources) {
    const nlohmann::json report = Play(*script, source);
    reports.push_back({{"levels", report["levels"]}, {"prefs", report["prefs"]}});
  }
  ASSERT_FALSE(reports[0]["levels"].empty());
  EXPECT_EQ(reports[0]["levels"][0]["result"], "won") << "the script wins the level, so the holds mattered";
  EXPECT_EQ(reports[1], reports[0]) << "the mouse against a finger";
  EXPECT_EQ(reports[2], reports[0]) << "the space bar against a finger";
}

}  // namespace
