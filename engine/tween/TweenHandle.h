#pragma once
// What Tween and Sequence handles share: a slot number plus generation into the current engine's tween pool.
// A handle to a tween that finished or was killed is inert: queries give false/0, commands do nothing.
// Fluent setters return the handle itself, so a tween is configured in the statement that makes it:
//
//   Tweens::Scale(t, 1.0f, 0.1f).SetEase(Ease::OutBack).SetId({this, "open"}).OnComplete([this] { OnShown(); });
//
// Setters that shape the timeline (delay, loops, relative) must be called before the tween starts (and
// before it is added to a sequence); later calls are ignored with a warning.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Object;
struct TweenCore;

/// A tween callback (OnStart, OnUpdate, OnComplete...).
using TweenCallback = std::function<void()>;

/// Slot and generation of a pooled tween; generation 0 refers to nothing.
struct TweenKey {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(const TweenKey&, const TweenKey&) = default;
};

template <class Self>
class TweenHandle {
 public:
  /// True until the tween completes or is killed.
  bool IsActive() const;
  /// Active and not paused (also true while its delay runs). A nested tween reports its sequence's state.
  bool IsPlaying() const;
  /// Seconds played after the delay: across all loops, or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  /// Elapsed as a fraction 0..1 of the whole tween (of the current loop for endless loops or when asked).
  float ElapsedPercentage(bool includeLoops = true) const;
  /// Seconds of one loop, or of all loops (infinity for endless loops); delay excluded.
  float Duration(bool includeLoops = true) const;
  /// Loops finished so far.
  int CompletedLoops() const;

  /// Shape of the progress (default OutQuad; Linear for sequences).
  Self& SetEase(Ease ease);
  /// A designer's curve instead of a named ease.
  Self& SetEase(EaseCurve curve);
  /// Seconds to wait before starting; start values are read when the delay is over.
  Self& SetDelay(float seconds);
  /// Number of loops (-1: endless, 0 counts as 1) and what happens between them.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// The identifier used by Tweens::Kill / Complete / IsTweening.
  Self& SetId(TweenId id);
  /// The object the tween animates (transform tweens default to the transform's game object); the tween is
  /// dropped without another call of its setter or callbacks once that object is destroyed.
  Self& SetTarget(const Object* target);
  /// When the tween advances, and whether by real (unscaled) time rather than game time.
  Self& SetUpdate(UpdateType type, bool unscaled = false);
  /// Advances by real (unscaled) time when true, keeping the update type.
  Self& SetUpdate(bool unscaled);
  /// Treats the end value as an amount added to the value found at the start.
  Self& SetRelative(bool relative = true);
  /// Runs once, when the delay is over and the start values have been read.
  Self& OnStart(TweenCallback fn);
  /// Runs after each update that applied a value.
  Self& OnUpdate(TweenCallback fn);
  /// Runs at the end of every loop (the last one included).
  Self& OnStepComplete(TweenCallback fn);
  /// Runs when the last loop ends (also through Complete and Kill(true)).
  Self& OnComplete(TweenCallback fn);
  /// Runs when the tween dies: after OnComplete, or when killed (not when dropped because its target died).
  Self& OnKill(TweenCallback fn);

  /// Stops advancing until Play.
  void Pause();
  /// Resumes after Pause.
  void Play();
  /// Jumps to the end values, fires OnComplete and kills the tween (endless loops: nothing happens).
  /// Called from the tween's own callback, it takes effect when the current update of that tween ends.
  void Complete();
  /// Removes the tween where it is, or first completes it when `complete` is true. Safe from its own callbacks.
  void Kill(bool complete = false);

  /// The pool slot behind the handle.
  TweenKey key() const { return key_; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.key_ == b.key_; }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(TweenKey key) : key_(key) {}
  /// The live state of a top-level or nested tween, or null.
  TweenCore* Core() const;

  TweenKey key_;
};

}  // namespace engine
