/*
 * Builds a sequence's timeline while it is still open. Calls resolve the handle through Open,
 * which turns away inert handles and locked sequences, and then keep the item list, the duration
 * and lastInsert in step with each other. Tweens pass through Add, which hands them over from the
 * manager's update lists to the sequence; callbacks go straight to InsertItem, and intervals only
 * move times.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The sequence behind `key` when it can still take items; logs why not otherwise.
TweenCore* Open(TweenKey key, const char* what) {
  TweenManager* m = TweenManager::Find();
  TweenCore* s = m ? m->Resolve(key) : nullptr;
  if (!s) return nullptr;  // an inert handle does nothing, quietly
  if (s->locked) {
    Log::Warning(std::string("Sequence: ") + what +
                 " after the sequence started or was nested is ignored (build it in the frame it is made)");
    return nullptr;
  }
  return s;
}

// upper_bound places the new item behind those with the same start, so ties keep the order in
// which they were added.
void InsertItem(TweenCore& s, SequenceItem item) {
  auto pos = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                              [](double t, const SequenceItem& i) { return t < i.start; });
  s.items.insert(pos, std::move(item));
}

// Moving lastInsert along with the items lets a later Join still line up with the same tween.
void Shift(TweenCore& s, double by) {
  for (SequenceItem& item : s.items) item.start += by;
  s.duration += by;
  s.lastInsert += by;
}

// Takes `tween` into sequence `s` at `at` seconds (or at the start, pushing the rest later, when `prepend`).
void Add(TweenCore& s, Tween tween, double at, bool prepend) {
  TweenManager& m = TweenManager::Current();
  TweenCore* c = m.Resolve(tween.key());
  if (!c) {
    Log::Warning("Sequence: the tween to add is no longer active; nothing added");
    return;
  }
  if (c == &s) {
    Log::Warning("Sequence: a sequence cannot contain itself; nothing added");
    return;
  }
  if (c->nested()) {
    Log::Warning("Sequence: the tween is already inside a sequence; nothing added");
    return;
  }
  if (c->started) {
    Log::Warning("Sequence: the tween already started playing on its own; nothing added");
    return;
  }
  if (c->loops < 0) {
    Log::Warning("Sequence: endless loops inside a sequence would never let it end; the tween plays once");
    c->loops = 1;
  }
  // Measured after endless loops were cut to 1, so it is finite: delay 0.5 and 3 loops of 1 s give
  // 3.5.
  const double span = c->delay + c->LoopedDuration();
  m.Adopt(*c, s.self);
  // The span is now fixed in the parent, so a nested sequence must not grow any more.
  c->locked = true;
  if (prepend) {
    Shift(s, span);
    at = 0;
  }
  InsertItem(s, SequenceItem{at, span, c->self, {}});
  // An overlapping tween leaves the end alone; one inserted past the end extends it, gap included.
  s.duration = std::max(s.duration, at + span);
  s.lastInsert = at;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (TweenCore* s = Open(key_, "Append")) Add(*s, tween, s->duration, false);
  return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
  if (TweenCore* s = Open(key_, "Prepend")) Add(*s, tween, 0, true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  // Callbacks and appended intervals do not touch lastInsert, so Join looks past them.
  if (TweenCore* s = Open(key_, "Join")) Add(*s, tween, s->lastInsert, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  // Negative times become 0, and so does NaN, because std::max keeps its first argument when the
  // comparison fails.
  if (TweenCore* s = Open(key_, "Insert")) Add(*s, tween, std::max(0.0f, atSeconds), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = Open(key_, "AppendInterval")) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* s = Open(key_, "PrependInterval")) Shift(*s, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  if (TweenCore* s = Open(key_, "AppendCallback")) InsertItem(*s, SequenceItem{s->duration, 0, kNoSlot, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback fn) {
  if (TweenCore* s = Open(key_, "InsertCallback")) {
    double at = std::max(0.0f, atSeconds);
    InsertItem(*s, SequenceItem{at, 0, kNoSlot, std::move(fn)});
    s->duration = std::max(s->duration, at);
  }
  return *this;
}

}  // namespace engine
