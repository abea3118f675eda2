#pragma once
// Moves tweens along their timelines: delay, loops (restart, yoyo, incremental), sequences and their nested
// tweens and callbacks, and the callbacks of every tween in the order OnStart, OnUpdate, OnStepComplete,
// OnComplete, OnKill. Every callback may kill, complete or create tweens; after each one the walk checks
// whether the tween it was moving is still alive.

namespace engine {

class TweenManager;
struct TweenCore;

class TweenTimeline {
 public:
  explicit TweenTimeline(TweenManager& manager) : m_(manager) {}

  /// Advances a top-level tween by `dt` seconds of its clock.
  void Step(TweenCore& c, float dt);
  /// Jumps a top-level tween to its end, firing its callbacks (deferred while it is being advanced).
  /// Endless loops cannot complete: nothing happens.
  void Complete(TweenCore& c);

 private:
  bool Start(TweenCore& c, bool silent);
  void GoTo(TweenCore& c, double position, double offset, bool silent);
  void GoToTweener(TweenCore& c, double position, double offset, bool silent);
  void GoToSequence(TweenCore& s, double position, double offset, bool silent);
  void MoveTimeline(TweenCore& s, double to, double offset, bool silent);
  void MoveChild(TweenCore& child, double local, double offset, bool silent);
  void Rewind(TweenCore& child, double offset);
  void Finish(TweenCore& c, bool silent);
  bool TargetsAlive(TweenCore& c);

  TweenManager& m_;
};

}  // namespace engine
