#pragma once
// Plays a shipped example script through the whole game (boot scene, game scene, levels, screens, ads) on the
// headless clock, with the progress store and the data directory (analytics, notifications) private to the
// test, and returns the run's report.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessReport.h"
#include "app/PlayRecorder.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptRunner.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/PrefsFixture.h"

namespace app_test {

class ScenarioFixture : public game::test::PrefsFixture {
 protected:
  ScenarioFixture() {
    engine::DataDirectory::Override(dir_);
    // Reminders that fall due during a scripted day stay off the desktop of whoever runs the tests.
    setenv("BRINDLEWICK_NO_DESKTOP_NOTIFICATIONS", "1", 1);
  }
  ~ScenarioFixture() override { engine::DataDirectory::Override({}); }

  /// Whether each frame is collected for the renderer and the UI's draw list built, as in a window. Off (a
  /// headless run): nothing is collected or meshed, and the UI is laid out only for the taps.
  bool drawFrames = false;
  /// Plays examples/<example> to its end; the report of the run (empty when the script did not load).
  nlohmann::json Play(const std::string& example) { return PlayOn(engine_, example); }

  /// Plays examples/<example> as the game started again on the same store and data directory: a new
  /// engine, so nothing of the earlier run but what it saved is left.
  nlohmann::json PlayRelaunched(const std::string& example) {
    engine::Engine relaunched;
    return PlayOn(relaunched, example);
  }

  /// Plays examples/<example> on `engine`.
  nlohmann::json PlayOn(engine::Engine& engine, const std::string& example) {
    std::vector<std::string> errors;
    auto script = engine::HeadlessScript::Load(std::string(BW_SOURCE_DIR) + "/examples/" + example, errors);
    EXPECT_TRUE(script.has_value());
    EXPECT_TRUE(errors.empty());
    if (!script) return {};
    // As a headless run plays, unless the test reads what each frame draws.
    engine.Service<engine::UiSystem>().SetKeepDrawList(drawFrames);
    engine.Service<engine::UiSystem>().SetLayoutEachFrame(drawFrames);
    engine.Service<engine::RenderSystem>().SetDrawFrames(drawFrames);
    GameAssets::Register();
    GameScene::Register();
    BootScene::Register();
    BootScene::StartRun();
    PlayRecorder recorder;
    engine::ScriptRunner runner(engine, *script);
    runner.Run();
    EXPECT_TRUE(runner.errors().empty()) << nlohmann::json(runner.errors()).dump();
    return HeadlessReport::Build(engine, runner.frames(), runner.errors(), &recorder);
  }

  /// The names of the custom events the engine's analytics back end wrote, oldest first.
  std::vector<std::string> AnalyticsEvents() const {
    std::vector<std::string> names;
    std::ifstream in(dir_ / "analytics-engine.jsonl");
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("event")) names.push_back(j["event"].get<std::string>());
    }
    return names;
  }
};

}  // namespace app_test
