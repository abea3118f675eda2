#pragma once
// Handle to a sequence: a timeline of tweens and callbacks that plays as one tween. Build it in the frame it
// is made; it starts on the next tween update and cannot grow after that. A tween added to it is driven by
// the sequence only (its own update type, pause state and id no longer matter).
//
//   Sequence s = Tweens::NewSequence().SetId({this, "pivot"});
//   s.Append(Tweens::Scale(pivot, 1.0f, 0.2f)).AppendInterval(1.5f).Append(Tweens::Scale(pivot, 0.0f, 0.2f));
//   s.AppendCallback([this] { Clear(); });

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
 public:
  /// Refers to nothing (inert).
  Sequence() = default;
  /// Wraps a pool key (Tweens::NewSequence makes these).
  explicit Sequence(TweenKey key) : TweenHandle<Sequence>(key) {}
  /// The same sequence as a plain tween handle (to nest it, or to wait for it).
  operator Tween() const { return Tween(key_); }

  /// Adds a tween at the current end of the sequence.
  Sequence& Append(Tween tween);
  /// Adds a tween at the start of the sequence, pushing everything else later by its length.
  Sequence& Prepend(Tween tween);
  /// Adds a tween at the same start time as the previous Append/Insert/Join.
  Sequence& Join(Tween tween);
  /// Adds a tween at `atSeconds` into the sequence.
  Sequence& Insert(float atSeconds, Tween tween);
  /// Adds a pause of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a pause of `seconds` at the start, pushing everything else later.
  Sequence& PrependInterval(float seconds);
  /// Adds a callback at the current end.
  Sequence& AppendCallback(TweenCallback fn);
  /// Adds a callback at `atSeconds` into the sequence.
  Sequence& InsertCallback(float atSeconds, TweenCallback fn);
};

}  // namespace engine
