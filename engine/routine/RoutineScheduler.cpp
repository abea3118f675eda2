/*
 * Keeps started routines in a flat list and drives each from one wait to the next. Start runs a
 * new routine up to its first wait; Tick then checks the wait of the innermost nested routine and
 * hands ready ones to Resume. Stopping marks the entry first and destroys the coroutine frame when
 * it isn't executing. Marked entries stay in the list until Compact, which waits for the end of a
 * Tick so that its indices hold.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  // Destroying a frame runs destructors of its locals, which may call back into us: take the list first.
  std::vector<Entry> old;
  old.swap(entries_);
  for (Entry& e : old) {
    if (e.handle) e.handle.destroy();
    if (Component* c = e.owner.Get()) c->routineCount_ = 0;
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  // An empty routine has no frame to run, so the caller gets the default handle.
  if (!h) return {};
  Entry e;
  e.id = nextId_++;
  e.handle = h;
  e.owner = Ref<Component>(&owner);
  // The raw pointer serves for identity comparison; access to the component goes through the Ref,
  // which is tested first.
  e.ownerPtr = &owner;
  entries_.push_back(std::move(e));
  ++owner.routineCount_;
  size_t index = entries_.size() - 1;
  // Read the id before resuming: the routine's first run can add or remove entries, so the index
  // may no longer be ours.
  uint64_t id = entries_[index].id;
  Resume(index);
  return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

// Runs one entry to its next wait or its end, then cleans up if it finished or was stopped
// meanwhile.
void RoutineScheduler::Resume(size_t index) {
  Routine::Handle h = entries_[index].handle;
  uint64_t id = entries_[index].id;
  entries_[index].running = true;
  // Resume the innermost nested routine: that is the one whose wait was checked.
  Routine::Handle inner = h;
  while (inner.promise().child) inner = inner.promise().child;
  inner.resume();
  // The entry list may have grown during the resume: find ours again by index, checking the id.
  if (index >= entries_.size() || entries_[index].id != id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    index = static_cast<size_t>(it - entries_.begin());
  }
  Entry& e = entries_[index];
  e.running = false;
  // A routine that stopped itself was merely marked by Stop; its frame is suspended now and can be
  // destroyed here.
  if (e.stopped || h.promise().done) {
    e.stopped = true;
    // Detach the entry before destroying the frame: destructors of its locals may call back in,
    // and Stop must then skip this entry.
    e.handle = {};
    if (Component* c = e.owner.Get()) --c->routineCount_;
    needsCompact_ = true;
    h.destroy();
    if (ticking_ == 0) Compact();
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.id != handle.id || e.stopped) continue;
    e.stopped = true;
    // A frame can't be destroyed while it executes, so a running entry keeps its handle and Resume
    // finishes the job.
    if (!e.running) {
      Routine::Handle h = e.handle;
      e.handle = {};
      if (Component* c = e.owner.Get()) --c->routineCount_;
      needsCompact_ = true;
      h.destroy();
      if (ticking_ == 0) Compact();
    }
    return;
  }
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  // Collect ids first, since each Stop may erase entries and run destructors that change the list.
  std::vector<uint64_t> ids;
  for (const Entry& e : entries_) {
    if (e.ownerPtr == &owner && !e.stopped) ids.push_back(e.id);
  }
  for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const Entry& e : entries_) {
    if (e.id == handle.id) return !e.stopped;
  }
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += e.stopped ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const Routine::PendingWait& w, const TimeState& time) {
  // Virtual clocks add 1/60 s steps in floating point: allow for the last bit of rounding.
  constexpr double kTimeTolerance = 1e-7;
  // Checked before the kind, so even a wait of zero or negative seconds lasts until a later frame.
  if (time.frameCount <= w.frame) return false;
  switch (w.kind) {
    case Wait::Kind::NextFrame: return true;
    case Wait::Kind::Seconds: return time.time >= w.deadline - kTimeTolerance;
    case Wait::Kind::SecondsRealtime: return time.realtimeSinceStartup >= w.deadline - kTimeTolerance;
    // A missing predicate counts as fulfilled here and for While, so such a wait ends in the next
    // frame.
    case Wait::Kind::Until: return !w.predicate || w.predicate();
    case Wait::Kind::While: return !w.predicate || !w.predicate();
  }
  return true;
}

void RoutineScheduler::Tick(const TimeState& time) {
  // A counter, not a flag: with nested ticks, the outermost one does the compaction.
  ++ticking_;
  // Entries appended during the loop lie beyond n and wait for the next tick; the second bound
  // covers a list that shrank.
  size_t n = entries_.size();
  for (size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.stopped || !e.handle) continue;
    Routine::Handle inner = e.handle;
    while (inner.promise().child) inner = inner.promise().child;
    if (!Ready(inner.promise().wait, time)) continue;
    Resume(i);
  }
  --ticking_;
  if (ticking_ == 0 && needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped; }),
                 entries_.end());
  needsCompact_ = false;
}

}  // namespace engine
