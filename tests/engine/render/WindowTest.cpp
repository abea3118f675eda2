// The window and the windowed loop on SDL's offscreen driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/app/WindowApp.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/core/CoreFixture.h"

namespace engine::test {
namespace {

// The defaults give a small portrait window; the tests below rely on its height of 480.
WindowSettings Offscreen(int w = 270, int h = 480) {
  WindowSettings ws;
  ws.offscreen = true;
  ws.width = w;
  ws.height = h;
  return ws;
}

class WindowTest : public CoreFixture {};

TEST_F(WindowTest, OpensAContextSetsTheScreenAndPassesEveryEventOn) {
  std::string error;
  std::unique_ptr<Window> w = Window::Create(Offscreen(), &error);
  ASSERT_NE(w, nullptr) << "No GL context: " << error;
  EXPECT_EQ(Window::Main(), w.get());
  EXPECT_EQ(w->videoDriver(), "offscreen");
  EXPECT_FALSE(w->vsyncActive());
  EXPECT_EQ(Screen::width(), w->drawableWidth());
  EXPECT_EQ(Screen::height(), 480);

  std::vector<Uint32> seen;
  w->events.Add([&](const SDL_Event& e) { seen.push_back(e.type); });
  // SDL copies a pushed event into its queue, so these locals need not outlive the call.
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Handlers run inside this call. The checks search the list instead of comparing it whole, as
  // SDL may queue window events of its own.
  w->PumpEvents();
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_USEREVENT)), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), static_cast<Uint32>(SDL_QUIT)), seen.end());
  // A quit event both reaches the handlers and raises this flag.
  EXPECT_TRUE(w->closeRequested());
  w.reset();
  EXPECT_EQ(Window::Main(), nullptr);
}

TEST_F(WindowTest, RunWritesTheScreenshotFrameAndStops) {
  std::string error;
  auto app = WindowApp::Create(engine, Offscreen(), &error);
  ASSERT_NE(app, nullptr) << "No GL context: " << error;
  EXPECT_NE(RenderSystem::Current().renderer().Describe(), "null");
  const std::string path = (std::filesystem::temp_directory_path() / "brindlewick_window_test.png").string();
  // Clears a file left by an earlier run, so that finding one afterwards proves this run wrote it.
  std::remove(path.c_str());
  WindowRunOptions run;
  run.fixedClock = true;
  run.maxFrames = 10;
  run.screenshotPath = path;
  // The screenshot frame comes before maxFrames and ends the run, so Run returns 3 and not 10.
  run.screenshotFrame = 3;
  EXPECT_EQ(app->Run(run), 3);
  EXPECT_TRUE(app->screenshotWritten());
  EXPECT_TRUE(std::filesystem::exists(path));
  // The fixed clock advances 1/60 s a frame whatever the real time: three frames make 0.05 s.
  EXPECT_NEAR(engine.time().time, 3.0 / 60.0, 1e-9);
  std::remove(path.c_str());
  app.reset();
  EXPECT_EQ(RenderSystem::Current().renderer().Describe(), "null") << "GL renderer goes with its context";
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRun) {
  std::string error;
  auto app = WindowApp::Create(engine, Offscreen(), &error);
  ASSERT_NE(app, nullptr) << "No GL context: " << error;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // The quit is queued before the loop starts. Run still counts one frame, then stops well short
  // of its 100 and passes the request on to the engine.
  SDL_PushEvent(&quit);
  WindowRunOptions run;
  run.fixedClock = true;
  run.maxFrames = 100;
  EXPECT_EQ(app->Run(run), 1);
  EXPECT_TRUE(engine.quitRequested);
}

}  // namespace
}  // namespace engine::test
