#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  // An exception ends this routine only; the rest of the frame goes on.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception in routine, routine stopped: ") + e.what());
  } catch (...) {
    Log::Error("Unknown exception in routine, routine stopped");
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  p.done = true;
  if (p.parent) {
    Handle parent = p.parent;
    parent.promise().child = {};
    p.parent = {};
    return parent;  // the caller goes on in the same frame
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  parent.promise().child = child;
  child.promise().parent = parent;
  return child;  // run the nested routine now, up to its first wait
}

void Wait::Awaiter::await_suspend(Routine::Handle h) {
  Routine::PendingWait& w = h.promise().wait;
  const TimeState& t = Engine::Current().time();
  w.kind = wait.kind;
  w.frame = t.frameCount;
  w.predicate = std::move(wait.predicate);
  switch (wait.kind) {
    case Wait::Kind::Seconds: w.deadline = t.time + wait.seconds; break;
    case Wait::Kind::SecondsRealtime: w.deadline = t.realtimeSinceStartup + wait.seconds; break;
    default: w.deadline = 0; break;
  }
}

}  // namespace engine
