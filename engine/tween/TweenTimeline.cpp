#include "engine/tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValues.h"

namespace engine {
namespace {

// Runs one of the tween's own callbacks; false when the callback killed the tween.
bool Fire(TweenCore& c, std::function<void()>& fn, uint8_t bit) {
  if (fn) {
    c.firing |= bit;
    fn();
    c.firing &= static_cast<uint8_t>(~bit);
  }
  return c.state == TweenState::Alive;
}

// Whole changes an incremental loop adds for a child of sequence `s` in loop `loop` (see GoToTweener).
double ChildOffset(const TweenCore& s, int loop, double offset) {
  if (s.loopType != LoopType::Incremental) return offset;
  return loop + offset * s.loops;
}

// Point of a sequence's timeline at position `p` within loop `loop`: yoyo loops run it backwards, and the
// sequence's own ease bends it. The ends are pinned so callbacks at the very end always fire.
double TimelineAt(const TweenCore& s, int loop, double p) {
  const double d = s.duration;
  if (s.loopType == LoopType::Yoyo && (loop & 1)) p = d - p;
  if (p <= 0) return 0;
  if (p >= d) return d;
  if (s.ease == Ease::Linear && !s.hasCustomEase) return p;  // the usual case stays exact in double
  float t = static_cast<float>(p / d);
  float e = s.hasCustomEase ? s.customEase(t) : EvaluateEase(s.ease, t);
  return static_cast<double>(e) * d;
}

}  // namespace

void TweenTimeline::Step(TweenCore& c, float dt) {
  c.busy = true;
  bool go = true;
  if (!c.started) {
    if (c.delay > 0) {
      c.delayElapsed += dt;
      if (c.delayElapsed < c.delay - kTimeEpsilon) {
        go = false;
      } else {
        dt = std::max(0.0f, c.delayElapsed - c.delay);  // the rest of the frame plays the tween
        c.delayElapsed = c.delay;
      }
    }
    go = go && Start(c, false);
  } else if (!(dt > 0)) {
    go = false;  // paused game time: nothing moves, nothing fires
  }
  if (go && c.state == TweenState::Alive) GoTo(c, c.position + dt, 0, false);
  c.busy = false;
  if (c.state == TweenState::Alive && c.pendingComplete) {
    c.pendingComplete = false;
    Complete(c);
  }
}

void TweenTimeline::Complete(TweenCore& c) {
  if (c.state != TweenState::Alive || c.loops < 0) return;
  if (c.busy) {
    c.pendingComplete = true;
    return;
  }
  c.busy = true;
  bool go = true;
  if (!c.started) {
    c.delayElapsed = c.delay;
    go = Start(c, false);
  }
  if (go && c.state == TweenState::Alive) GoTo(c, c.LoopedDuration(), 0, false);
  c.busy = false;
  c.pendingComplete = false;
}

bool TweenTimeline::TargetsAlive(TweenCore& c) {
  bool alive =
      (c.target.index == 0 || ObjectTable::Lookup(c.target)) && (c.host.index == 0 || ObjectTable::Lookup(c.host));
  if (!alive) m_.Drop(c);
  return alive;
}

bool TweenTimeline::Start(TweenCore& c, bool silent) {
  if (!TargetsAlive(c)) return false;
  c.started = true;
  c.position = 0;
  c.completedLoops = 0;
  if (c.isSequence()) {
    c.locked = true;
  } else {
    TweenValues::ReadStart(c);
  }
  return silent || Fire(c, c.onStart, kFiringStart);
}

void TweenTimeline::GoTo(TweenCore& c, double position, double offset, bool silent) {
  if (c.isSequence()) {
    GoToSequence(c, position, offset, silent);
  } else {
    GoToTweener(c, position, offset, silent);
  }
}

void TweenTimeline::Finish(TweenCore& c, bool silent) {
  if (!silent && !Fire(c, c.onComplete, kFiringComplete)) return;
  if (!c.nested()) m_.KillCore(c, true);
}

void TweenTimeline::GoToTweener(TweenCore& c, double position, double offset, bool silent) {
  if (!TargetsAlive(c)) return;
  const int prevLoops = c.completedLoops;
  int loop = 0;
  float t = 1;
  bool done = true;
  if (c.duration > 0) {
    const double total = c.LoopedDuration();
    position = position >= total - kTimeEpsilon ? total : std::max(position, 0.0);
    if (position < total) {
      double q = std::floor(position / c.duration);
      loop = static_cast<int>(q);
      t = static_cast<float>((position - q * c.duration) / c.duration);
      done = false;
    } else {
      loop = c.loops - 1;
    }
    c.position = position;
  } else {
    c.position = 0;  // an instant tween plays one loop, ends at once
  }
  c.completedLoops = done ? std::max(c.loops, 1) : loop;

  // Incremental loops start each loop one change further; an incremental parent adds one change per loop
  // of its own for every loop of this tween (so relative children keep accumulating).
  double added = c.loopType == LoopType::Incremental ? loop + offset * std::max(c.loops, 1) : offset;
  bool backwards = c.loopType == LoopType::Yoyo && (loop & 1);
  TweenValues::Apply(c, added, backwards ? 1 - t : t);

  if (!silent) {
    if (!Fire(c, c.onUpdate, kFiringUpdate)) return;
    if (c.onStepComplete) {
      for (int i = prevLoops; i < c.completedLoops; ++i) {
        if (!Fire(c, c.onStepComplete, kFiringStep)) return;
      }
    }
  }
  if (done && prevLoops < c.completedLoops) Finish(c, silent);
}

void TweenTimeline::GoToSequence(TweenCore& s, double position, double offset, bool silent) {
  if (!TargetsAlive(s)) return;
  const double d = s.duration;
  const int prevLoops = s.completedLoops;
  if (d <= kTimeEpsilon) {
    // Only instants (callbacks, instant tweens): one pass through them, then the sequence is done.
    if (s.completedLoops > 0) return;
    MoveTimeline(s, 0, ChildOffset(s, 0, offset), silent);
    if (s.state != TweenState::Alive) return;
    s.completedLoops = 1;
  } else {
    const double total = s.LoopedDuration();
    position = position >= total - kTimeEpsilon ? total : std::max(position, 0.0);
    while (s.state == TweenState::Alive && position != s.position) {
      if (position > s.position) {
        const int loop = s.completedLoops;
        const double loopStart = loop * d;
        const double loopEnd = loopStart + d;
        const double to = position >= loopEnd - kTimeEpsilon ? loopEnd : position;
        MoveTimeline(s, TimelineAt(s, loop, to - loopStart), ChildOffset(s, loop, offset), silent);
        if (s.state != TweenState::Alive) return;
        s.position = to;
        if (to >= loopEnd) {
          s.completedLoops = loop + 1;
          if (s.loops >= 0 && s.completedLoops >= s.loops) {
            s.position = total;
            break;
          }
          // Restart and incremental loops jump back to the start of the timeline without firing anything;
          // incremental children come back one change further. Yoyo turns round where it is.
          if (s.loopType != LoopType::Yoyo) MoveTimeline(s, -1, ChildOffset(s, loop + 1, offset), true);
        }
      } else {
        // Backwards: only when an enclosing sequence rewinds or plays backwards.
        int loop = s.completedLoops;
        if (s.loops >= 0 && loop >= s.loops) {
          s.completedLoops = loop = s.loops - 1;
        } else if (loop > 0 && s.position <= loop * d) {
          // At the start of a loop: step back over the jump to the end of the previous loop.
          if (s.loopType != LoopType::Yoyo) {
            MoveTimeline(s, TimelineAt(s, loop - 1, d), ChildOffset(s, loop - 1, offset), true);
          }
          s.completedLoops = loop - 1;
          continue;
        }
        const double loopStart = loop * d;
        const double to = std::max(position, loopStart);
        MoveTimeline(s, TimelineAt(s, loop, to - loopStart), ChildOffset(s, loop, offset), silent);
        if (s.state != TweenState::Alive) return;
        s.position = to;
      }
    }
    if (s.state != TweenState::Alive) return;
    // A pass that ended exactly on a loop start leaves the timeline before its first item: enter it now
    // so items at time 0 play in this update.
    if (!silent && s.timeline < 0 && (s.loops < 0 || s.completedLoops < s.loops)) {
      const int loop = s.completedLoops;
      MoveTimeline(s, TimelineAt(s, loop, s.position - loop * d), ChildOffset(s, loop, offset), false);
      if (s.state != TweenState::Alive) return;
    }
  }

  const bool done = s.loops < 0 ? false : s.completedLoops >= std::max(s.loops, 1);
  if (!silent) {
    if (!Fire(s, s.onUpdate, kFiringUpdate)) return;
    if (s.onStepComplete) {
      for (int i = prevLoops; i < s.completedLoops; ++i) {
        if (!Fire(s, s.onStepComplete, kFiringStep)) return;
      }
    }
  }
  if (done && prevLoops < s.completedLoops) Finish(s, silent);
}

void TweenTimeline::MoveTimeline(TweenCore& s, double to, double offset, bool silent) {
  const double from = s.timeline;
  if (to == from) return;
  s.timeline = to;
  const bool forward = to > from;
  // Items are sorted by start. Forwards, later items are applied last so they win on shared properties;
  // backwards, earlier ones do. The item list cannot change while the sequence plays.
  const size_t n = s.items.size();
  for (size_t j = 0; j < n; ++j) {
    SequenceItem& item = s.items[forward ? j : n - 1 - j];
    if (item.child == kNoSlot) {
      if (silent || !item.callback) continue;
      bool crossed = forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
      if (!crossed) continue;
      item.callback();
      if (s.state != TweenState::Alive) return;
      continue;
    }
    TweenCore& child = m_.At(item.child);
    if (child.state != TweenState::Alive) continue;
    double local = to - item.start;
    local = local < 0 ? -1 : (local >= item.span - kTimeEpsilon ? item.span : local);
    if (local == child.lastLocal) continue;
    MoveChild(child, local, offset, silent);
    if (s.state != TweenState::Alive) return;
  }
}

void TweenTimeline::MoveChild(TweenCore& child, double local, double offset, bool silent) {
  const double prev = child.lastLocal;
  child.lastLocal = local;
  const double inner = local - child.delay;
  if (local < 0 || inner < 0) {
    if (child.started && prev >= child.delay) Rewind(child, offset);
    return;
  }
  if (!child.started && !Start(child, silent)) return;
  GoTo(child, inner, offset, silent);
}

void TweenTimeline::Rewind(TweenCore& child, double offset) {
  if (child.isSequence()) {
    GoToSequence(child, 0, offset, true);
    if (child.state != TweenState::Alive) return;
    MoveTimeline(child, -1, ChildOffset(child, 0, offset), true);
  } else if (TargetsAlive(child)) {
    double added = child.loopType == LoopType::Incremental ? offset * std::max(child.loops, 1) : offset;
    TweenValues::Apply(child, added, 0);
  }
  child.position = 0;
  child.completedLoops = 0;
}

}  // namespace engine
