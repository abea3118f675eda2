#pragma once
// A full-screen cover for scene changes: it plays its in-transition, lets the caller work behind it
// (loading), then plays its out-transition. Only one lives for the whole run; concrete overlays supply the
// two transitions.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace QuorvinExtra {

class TransitionOverlay : public engine::Component {
 public:
  /// Returns what to wait for while the screen is covered.
  using YieldFn = std::function<engine::Wait()>;

  /// The one live overlay, or null.
  static TransitionOverlay* Current() { return current_.Get(); }
  /// True while a transition runs.
  bool Transitioning() const { return transitioning_; }

  /// Becomes Current (surviving scene loads, inactive until used) or, when one exists, removes itself.
  void Awake() override;
  /// Clears Current when it is this one.
  void OnDestroy() override;

  /// Starts one transition: in over `inTime` s, `preWait` s, the caller's wait, `postWait` s, out over
  /// `outTime` s; waits count real seconds when `realtime`. Refused with a log line while one runs.
  void Transition(YieldFn yield, float inTime, float outTime, float preWait = 0, float postWait = 0,
                  bool realtime = false);

 protected:
  /// Once, after the overlay became Current. Default: nothing.
  virtual void Setup() {}
  /// When a transition begins. Default: nothing.
  virtual void OnStartTransition() {}
  /// Covers the screen over `time` seconds.
  virtual engine::Routine TransitionIn(float time, bool realtime) = 0;
  /// Uncovers the screen over `time` seconds.
  virtual engine::Routine TransitionOut(float time, bool realtime) = 0;
  /// When a transition has ended. Default: nothing.
  virtual void OnEndTransition() {}

 private:
  engine::Routine Run(YieldFn yield, float inTime, float outTime, float preWait, float postWait, bool realtime);

  static inline engine::Ref<TransitionOverlay> current_;
  bool transitioning_ = false;
};

}  // namespace QuorvinExtra
