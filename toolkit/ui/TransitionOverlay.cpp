/*
 * Runs the screen cover as one routine on a single surviving object. Awake claims the shared
 * current_ reference and switches the object off; Transition switches it on and starts Run, which
 * awaits each phase in turn and switches it off again.
 */
#include "toolkit/ui/TransitionOverlay.h"

#include "engine/core/Objects.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

void LogGame(const std::string& s) { SuperLog::Log(s, nullptr, "GAME", engine::Color::Red()); }

engine::Wait WaitFor(float seconds, bool realtime) {
  return realtime ? engine::Wait::SecondsRealtime(seconds) : engine::Wait::Seconds(seconds);
}

}  // namespace

void TransitionOverlay::Awake() {
  if (current_ && current_.Get() != this) {
    LogGame("There can only be one TransitionOverlay");
    engine::DestroyImmediate(&gameObject());
    return;
  }
  current_ = this;
  engine::DontDestroyOnLoad(gameObject());
  gameObject().SetActive(false);
  Setup();
}

void TransitionOverlay::OnDestroy() {
  // A rejected duplicate also ends up here when it is destroyed, and the comparison keeps it from
  // clearing the live overlay.
  if (current_.Get() == this) current_.Reset();
}

void TransitionOverlay::Transition(YieldFn yield, float inTime, float outTime, float preWait, float postWait,
                                   bool realtime) {
  if (transitioning_) {
    LogGame("Already transitioning");
    return;
  }
  gameObject().SetActive(true);
  StartRoutine(Run(std::move(yield), inTime, outTime, preWait, postWait, realtime));
}

engine::Routine TransitionOverlay::Run(YieldFn yield, float inTime, float outTime, float preWait, float postWait,
                                       bool realtime) {
  transitioning_ = true;
  OnStartTransition();
  co_await TransitionIn(inTime, realtime);
  if (preWait > 0) co_await WaitFor(preWait, realtime);
  if (yield) co_await yield();
  if (postWait > 0) co_await WaitFor(postWait, realtime);
  co_await TransitionOut(outTime, realtime);
  OnEndTransition();
  // Cleared before the object goes inactive, since that stops its routines and a flag left true
  // would refuse each later Transition. OnEndTransition still runs with the flag set, so a
  // Transition started from that hook is refused.
  transitioning_ = false;
  gameObject().SetActive(false);
}

}  // namespace QuorvinExtra
