/*
 * Turns handle calls into guarded reads and writes of the pooled tween state. Core() resolves the
 * key anew on each call, and null makes queries return 0 or false and setters do nothing. Setters
 * that could upset a fixed timeline, a parent sequence or a running callback first pass one of the
 * guards below. Changes that involve the update lists or the end of a tween go on to TweenManager,
 * while the rest write fields directly.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Timing setters only make sense before the timeline is fixed: before the start, and before nesting
// (the sequence measured the tween when it was added).
bool TimingOpen(const TweenCore& c, const char* what) {
  if (c.started || c.nested()) {
    Log::Warning(std::string("Tween: ") + what + " after the tween started or joined a sequence is ignored");
    return false;
  }
  return true;
}

// Guards calls that act on a tween's own clock or life. Adopt takes a nested tween off the update
// lists, so RunPass steps only the outermost sequence.
bool TopLevel(const TweenCore& c, const char* what) {
  if (c.nested()) {
    Log::Warning(std::string("Tween: ") + what +
                 " on a tween inside a sequence is ignored (the sequence drives it; use the sequence)");
    return false;
  }
  return true;
}

// Replacing a callback from inside itself would destroy the function while it runs.
bool CallbackOpen(const TweenCore& c, uint8_t bit) {
  // Only the running callback's bit blocks: OnStart may replace OnComplete, but not itself.
  if (c.firing & bit) {
    Log::Error("Tween: a callback cannot replace itself while it runs; the change is ignored");
    return false;
  }
  return true;
}

}  // namespace

template <class Self>
TweenCore* TweenHandle<Self>::Core() const {
  // Find gives null when there is no current engine or no manager in it, so a handle that outlives
  // them stays inert.
  TweenManager* m = TweenManager::Find();
  return m ? m->Resolve(key_) : nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsActive() const {
  return Core() != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  TweenCore* c = Core();
  if (!c) return false;
  TweenManager& m = TweenManager::Current();
  while (c->nested()) c = &m.At(c->parent);
  // c is now the outermost sequence. It was reached by slot index rather than by key, so its state
  // has to be checked here; the nested tween's own playing flag is not consulted.
  return c->state == TweenState::Alive && c->playing;
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  if (includeLoops) return static_cast<float>(c->position);
  // After the last loop the subtraction below would give 0 instead of a full loop: with 3 loops of
  // 2 s, position 6 minus 3 * 2 is 0, so the answer here is 2. At position 5 with 2 loops
  // completed, the subtraction correctly gives 1.
  if (c->loops >= 0 && c->completedLoops >= c->loops) return static_cast<float>(c->duration);
  return static_cast<float>(c->position - c->completedLoops * c->duration);
}

template <class Self>
float TweenHandle<Self>::ElapsedPercentage(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  // Endless loops have no total to divide by, so they fall through to the current loop. With 3
  // loops of 2 s at position 5, this branch gives 5/6 and the per-loop one gives 1/2.
  if (includeLoops && c->loops > 0) {
    double total = c->LoopedDuration();
    return total > 0 ? static_cast<float>(c->position / total) : (c->started ? 1.0f : 0.0f);
  }
  // A zero-length loop cannot be divided by: it counts as 0 until the tween starts and as 1 from
  // then on.
  if (!(c->duration > 0)) return c->started ? 1.0f : 0.0f;
  return static_cast<float>(Elapsed(false) / c->duration);
}

template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
  const TweenCore* c = Core();
  if (!c) return 0;
  if (!includeLoops) return static_cast<float>(c->duration);
  return c->loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(c->LoopedDuration());
}

template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
  const TweenCore* c = Core();
  return c ? c->completedLoops : 0;
}

// The named ease and the custom curve displace each other, so the last call wins. No timing guard
// applies, which means the ease can also be changed while the tween runs.
template <class Self>
Self& TweenHandle<Self>::SetEase(Ease ease) {
  if (TweenCore* c = Core()) {
    c->ease = ease;
    c->hasCustomEase = false;
    c->customEase = nullptr;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetEase(EaseCurve curve) {
  if (TweenCore* c = Core()) {
    if (!curve) {
      Log::Warning("Tween: SetEase with an empty curve; keeping the current ease");
    } else {
      c->customEase = std::move(curve);
      c->hasCustomEase = true;
    }
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  if (TweenCore* c = Core(); c && TimingOpen(*c, "SetDelay")) {
    // Written as a negated comparison so that NaN is caught together with negative values.
    if (!(seconds >= 0)) {
      Log::Warning("Tween: SetDelay(" + std::to_string(seconds) + ") is not a delay; using 0");
      seconds = 0;
    }
    c->delay = seconds;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (TweenCore* c = Core(); c && TimingOpen(*c, "SetLoops")) {
    // Any negative count is stored as -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetId(TweenId id) {
  if (TweenCore* c = Core()) c->id = std::move(id);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetTarget(const Object* target) {
  // Keeps the object's id instead of its pointer, so nothing dangles once the object is destroyed.
  // Null clears the target.
  if (TweenCore* c = Core()) c->target = target ? target->id() : ObjectId{};
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(UpdateType type, bool unscaled) {
  if (TweenCore* c = Core(); c && TopLevel(*c, "SetUpdate")) {
    c->unscaled = unscaled;
    // The type cannot simply be assigned like unscaled: the tween also has to move to another
    // update list.
    TweenManager::Current().SetUpdateType(*c, type);
  }
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaled) {
  if (TweenCore* c = Core(); c && TopLevel(*c, "SetUpdate")) c->unscaled = unscaled;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::SetRelative(bool relative) {
  // The sequence test comes before TimingOpen, so on a sequence the call is dropped without a
  // warning.
  if (TweenCore* c = Core(); c && !c->isSequence() && TimingOpen(*c, "SetRelative")) c->relative = relative;
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnStart(TweenCallback fn) {
  // Assignment replaces the earlier callback; a second OnStart does not add to the first. The
  // other callback setters work the same way.
  if (TweenCore* c = Core(); c && CallbackOpen(*c, kFiringStart)) c->onStart = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback fn) {
  if (TweenCore* c = Core(); c && CallbackOpen(*c, kFiringUpdate)) c->onUpdate = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(TweenCallback fn) {
  if (TweenCore* c = Core(); c && CallbackOpen(*c, kFiringStep)) c->onStepComplete = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback fn) {
  if (TweenCore* c = Core(); c && CallbackOpen(*c, kFiringComplete)) c->onComplete = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
Self& TweenHandle<Self>::OnKill(TweenCallback fn) {
  if (TweenCore* c = Core(); c && CallbackOpen(*c, kFiringKill)) c->onKill = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
void TweenHandle<Self>::Pause() {
  // The tween keeps its place in the update list and RunPass skips it, so neither delay nor
  // position advances meanwhile.
  if (TweenCore* c = Core(); c && TopLevel(*c, "Pause")) c->playing = false;
}

template <class Self>
void TweenHandle<Self>::Play() {
  if (TweenCore* c = Core(); c && TopLevel(*c, "Play")) c->playing = true;
}

template <class Self>
void TweenHandle<Self>::Complete() {
  if (TweenCore* c = Core(); c && TopLevel(*c, "Complete")) TweenManager::Current().CompleteCore(*c);
}

template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  if (TweenCore* c = Core(); c && TopLevel(*c, "Kill")) TweenManager::Current().KillOrComplete(*c, complete);
}

// The template bodies are visible only here, so a further handle type needs its own instantiation
// line or its calls will not link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

}  // namespace engine
