/*
 * Runs delayed and repeated callbacks as routines, clears child objects and builds hierarchy
 * paths. The public wait and repeat calls choose or check their arguments, then hand them to the
 * two local coroutines, which StartRoutine runs on the given component.
 */
#include "toolkit/ObjectExtensions.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/time/Time.h"

namespace QuorvinExtra {
namespace {

// Parameters are taken by value so that the coroutine frame owns them across the suspension;
// references could dangle by the time it resumes.
engine::Routine WaitThen(engine::Wait wait, std::function<void()> onComplete) {
  co_await std::move(wait);
  if (onComplete) onComplete();
}

engine::Routine RepeatCall(std::function<void(float)> call, float time, bool realtime) {
  // Summed in double with a small tolerance: ten frames of 0.1 s must end the call at 1 s, not make an
  // eleventh call at 0.99999.
  constexpr double kTolerance = 1e-5;
  double t = 0;
  // With time 1 and frames of 0.4 s the calls get 0, 0.4 and 0.8; the next step is capped at 1 and
  // the loop ends. A time of zero or less makes no call.
  while (t < time - kTolerance) {
    call(static_cast<float>(t));
    co_await engine::Wait::NextFrame();
    // Read after resuming, so the step added belongs to the frame now running.
    const engine::TimeState& s = engine::Time::State();
    t = std::min<double>(time, t + (realtime ? s.unscaledDeltaTime : s.deltaTime));
  }
}

}  // namespace

void ObjectExtensions::ClearChildren(engine::Transform& t, bool immediate, bool,
                                     const std::function<bool(engine::Transform&)>& pred) {
  // Copy first: destroying at once changes the child list under us.
  std::vector<engine::Transform*> kids = t.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // The predicate runs just before each child's turn, so in immediate mode it sees later
    // siblings already destroyed.
    if (pred && !pred(**it)) continue;
    if (immediate) {
      engine::DestroyImmediate(&(*it)->gameObject());
    } else {
      engine::Destroy(&(*it)->gameObject());
    }
  }
}

engine::RoutineHandle ObjectExtensions::KLOVWait(engine::Component& c, float time, bool realtime,
                                                 std::function<void()> onComplete) {
  // Negative times also wait for the next frame.
  engine::Wait w = time <= 0  ? engine::Wait::NextFrame()
                   : realtime ? engine::Wait::SecondsRealtime(time)
                              : engine::Wait::Seconds(time);
  return c.StartRoutine(WaitThen(std::move(w), std::move(onComplete)));
}

engine::RoutineHandle ObjectExtensions::KLOVWait(engine::Component& c, engine::Wait instruction,
                                                 std::function<void()> onComplete) {
  return c.StartRoutine(WaitThen(std::move(instruction), std::move(onComplete)));
}

engine::RoutineHandle ObjectExtensions::KLOVRepeatCall(engine::Component& c, std::function<void(float)> call,
                                                       float time, bool realtime) {
  // An empty function starts nothing and yields a default handle.
  if (!call) return {};
  return c.StartRoutine(RepeatCall(std::move(call), time, realtime));
}

// The caller must pass a non-empty function, as the check for one sits in KLOVRepeatCall.
engine::Routine ObjectExtensions::KLOVRepeatCallRoutine(std::function<void(float)> call, float time, bool realtime) {
  return RepeatCall(std::move(call), time, realtime);
}

std::optional<std::string> ObjectExtensions::GetPathFrom(const engine::Transform* target, const engine::Transform* root,
                                                         bool includeRoot) {
  // The ancestry test guarantees that the parent walk below meets root instead of running off the
  // top of the tree.
  if (!target || !root || !target->IsChildOf(*root)) return std::nullopt;
  std::vector<const engine::Transform*> chain;
  // Collected from target upwards and read backwards later: for A > B > C with root A, the chain
  // C, B becomes "B/C", or "A/B/C" with includeRoot.
  for (const engine::Transform* t = target; t != root; t = t->parent()) chain.push_back(t);
  if (includeRoot) chain.push_back(root);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->gameObject().name();
  }
  return path;
}

}  // namespace QuorvinExtra
