/*
 * Reads and adjusts the clocks of whichever engine is current. The state is looked up on each
 * call, and the accessors narrow its doubles to float; State gives the full precision.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& S() { return Engine::Current().time(); }
}  // namespace

// Within a fixed step, time and deltaTime switch to the fixed clock, so the same gameplay code
// works in both updates.
float Time::time() { return static_cast<float>(S().inFixedTimeStep ? S().fixedTime : S().time); }
float Time::deltaTime() { return static_cast<float>(S().inFixedTimeStep ? S().fixedDeltaTime : S().deltaTime); }
float Time::unscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(S().realtimeSinceStartup); }
float Time::fixedTime() { return static_cast<float>(S().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(S().fixedDeltaTime); }
// The lower bound keeps the step above zero.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::timeScale() { return static_cast<float>(S().timeScale); }
// Negative scales become 0, which pauses game time.
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return S().frameCount; }
bool Time::inFixedTimeStep() { return S().inFixedTimeStep; }
const TimeState& Time::State() { return S(); }

}  // namespace engine
