/*
 * Runs the game in a window from setup to exit code. The script is loaded first, so a bad one ends
 * the run before an engine or window exists. Then come the window, the saved values and the
 * scenes; the frame loop runs, and the store is closed before the result is worked out.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/StopSignals.h"
#include "boot/BootScene.h"
#include "boot/GameAssets.h"
#include "boot/GameScene.h"
#include "engine/app/HeadlessScript.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/UiSystem.h"

int RunGameWindow(const GameWindowOptions& options) {
  std::optional<engine::HeadlessScript> script;
  if (!options.scriptPath.empty()) {
    std::vector<std::string> errors;
    script = engine::HeadlessScript::Load(options.scriptPath, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "brindlewick: %s\n", e.c_str());
    if (!script) return 2;
  }
  engine::Engine engine;
  // Hooked up before the loop starts, so a signal that arrives during setup ends the run after its
  // first frame.
  StopSignals::Watch(engine);
  engine::WindowSettings ws;
  ws.title = "Brindlewick";
  ws.width = options.width;
  ws.height = options.height;
  ws.offscreen = options.offscreen;
  std::string error;
  std::unique_ptr<engine::WindowApp> app = engine::WindowApp::Create(engine, ws, &error);
  if (!app) {
    engine::Log::Error("Window: " + error);
    return 1;
  }
  // The UI canvas draws into the window's renderer (headless runs have no renderer and skip this).
  engine.Service<engine::UiSystem>().SetSink([](const engine::UiDrawList& list) {
    if (engine::RenderSystem* render = engine::RenderSystem::TryCurrent()) render->SubmitUi(list);
  });
  engine::PlayerPrefs::Open(engine::DataDirectory::PrefsFile());
  GameAssets::Register();
  GameScene::Register();
  BootScene::Register();
  BootScene::StartRun();

  engine::WindowRunOptions run;
  const bool shoot = !options.screenshotPath.empty();
  run.fixedClock = options.offscreen || shoot || script.has_value();
  // An explicit count wins over the script's length: a script of 2.5 seconds gives 150 frames.
  // Zero sets no limit, and a negative count is treated like zero.
  run.maxFrames = options.frames > 0 ? options.frames : (script ? static_cast<int64_t>(script->seconds * 60.0) : 0);
  if (shoot) {
    // A picture needs a definite last frame, because that is the one saved.
    if (run.maxFrames <= 0) run.maxFrames = 60;
    run.screenshotPath = options.screenshotPath;
    run.screenshotFrame = run.maxFrames;
  }
  std::optional<engine::ScriptRunner> runner;
  if (script) {
    runner.emplace(engine, *script);
    runner->Begin();
    // Holds the runner by reference, so the runner has to outlive app->Run().
    run.beforeFrame = [&runner] { runner->ApplyDue(); };
  }
  if (!options.statsPath.empty()) engine.EnableStats();
  app->Run(run);
  engine::PlayerPrefs::Close();
  const bool statsWritten = options.statsPath.empty() || engine.stats()->Write(options.statsPath);
  // A caught signal replaces both 0 and 1 with its own code.
  return StopSignals::ExitCode((shoot && !app->screenshotWritten()) || !statsWritten || app->rendererFailed() ? 1 : 0);
}
