/*
 * Plays the whole game without drawing, either through a script or for a number of frames, then
 * writes the reports asked for. Setup follows the same order as the windowed game, with the
 * drawing work switched off. The recorder listens while the frames run and supplies the levels for
 * the report.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "app/HeadlessReport.h"
#include "app/PlayRecorder.h"
#include "app/StopSignals.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"

int HeadlessRun::Run(const Options& o) {
  std::optional<engine::HeadlessScript> script;
  if (!o.scriptPath.empty()) {
    std::vector<std::string> errors;
    script = engine::HeadlessScript::Load(o.scriptPath, errors);
    if (!script) {
      for (const std::string& e : errors) std::fprintf(stderr, "brindlewick: %s\n", e.c_str());
      return 2;
    }
  }
  engine::Engine engine;
  StopSignals::Watch(engine);
  // Headless runs draw nothing and read no UI draw list; the canvases are laid out only for the taps.
  engine.Service<engine::UiSystem>().SetKeepDrawList(false);
  engine.Service<engine::UiSystem>().SetLayoutEachFrame(false);
  engine.Service<engine::RenderSystem>().SetDrawFrames(false);
  if (!o.statsPath.empty()) engine.EnableStats();
  engine::PlayerPrefs::Open(engine::DataDirectory::PrefsFile());
  GameAssets::Register();
  GameScene::Register();
  BootScene::Register();
  BootScene::StartRun();

  // Created before the first frame so that no level is missed, and declared after the engine so
  // that it stops listening before the engine is destroyed.
  PlayRecorder recorder;
  int64_t frames = 0;
  std::vector<std::string> scriptErrors;
  if (script) {
    // A given frame count overrides the script's own length: 90 frames become 1.5 seconds. Zero
    // counts as given.
    if (o.frames >= 0) script->seconds = static_cast<double>(o.frames) / 60.0;
    engine::ScriptRunner runner(engine, *script);
    runner.Run();
    frames = runner.frames();
    scriptErrors = runner.errors();
  } else {
    engine::HeadlessApp app(engine);
    frames = app.RunFrames(o.frames >= 0 ? o.frames : 60);
  }
  engine::Log::Info("Headless run finished after " + std::to_string(frames) + " frames (" +
                    std::to_string(engine.time().time) + " s of game time)");
  bool written = true;
  // Built while the store is still open, because the report lists the saved values.
  if (!o.reportPath.empty())
    written = HeadlessReport::Write(HeadlessReport::Build(engine, frames, scriptErrors, &recorder), o.reportPath);
  // Write stands left of && so that the stats are written even when the report failed.
  if (!o.statsPath.empty()) written = engine.stats()->Write(o.statsPath) && written;
  engine::PlayerPrefs::Close();
  return StopSignals::ExitCode(written ? 0 : 1);
}
