/*
 * Steps an engine by a fixed frame length, either for a number of frames or until a condition
 * holds, and counts the frames over all calls. Both loops check for a quit request before each
 * frame.
 */
#include "engine/app/HeadlessApp.h"

#include "engine/core/Engine.h"

namespace engine {

// A rate of zero or below falls back to 60, which also avoids dividing by zero.
HeadlessApp::HeadlessApp(Engine& engine, double framesPerSecond)
    : engine_(engine), frameSeconds_(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)) {}

int64_t HeadlessApp::RunFrames(int64_t count) {
  int64_t ran = 0;
  for (; ran < count && !engine_.quitRequested; ++ran) {
    engine_.Frame(frameSeconds_);
    ++frames_;
  }
  return ran;
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, int64_t maxFrames) {
  for (int64_t i = 0; i < maxFrames && !engine_.quitRequested; ++i) {
    engine_.Frame(frameSeconds_);
    ++frames_;
    if (done()) return true;
  }
  return false;
}

}  // namespace engine
