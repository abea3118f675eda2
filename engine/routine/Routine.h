#pragma once
// Timed sequences as C++20 coroutines. A routine is started on a component, belongs to it, and stops when
// the component's object is deactivated or destroyed, or when the component stops its routines.
//
//   Routine Blink(Renderer* r) {
//     for (;;) { r->SetVisible(!r->visible()); co_await Wait::Seconds(0.5); }
//   }
//   component->StartRoutine(Blink(renderer));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// What a suspended routine waits for. Every wait resumes at the earliest in the next frame's routine pass.
struct Wait {
  enum class Kind { NextFrame, Seconds, SecondsRealtime, Until, While };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> predicate;

  /// Resume in the next frame.
  static Wait NextFrame() { return {}; }
  /// Resume once `s` seconds of game (scaled) time have passed; 0 means the next frame.
  static Wait Seconds(double s) { return {Kind::Seconds, s, {}}; }
  /// Resume once `s` seconds of real time have passed.
  static Wait SecondsRealtime(double s) { return {Kind::SecondsRealtime, s, {}}; }
  /// Resume in the first frame in which `pred` holds (checked once per frame).
  static Wait Until(std::function<bool()> pred) { return {Kind::Until, 0, std::move(pred)}; }
  /// Resume in the first frame in which `pred` no longer holds.
  static Wait While(std::function<bool()> pred) { return {Kind::While, 0, std::move(pred)}; }

  struct Awaiter;
  Awaiter operator co_await() const&;
  Awaiter operator co_await() &&;
};

/// The coroutine type of a timed sequence. Lazily started: nothing runs until StartRoutine or co_await.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// The wait a suspended routine is in, resolved to absolute times when it suspended.
  struct PendingWait {
    Wait::Kind kind = Wait::Kind::NextFrame;
    int64_t frame = 0;     // frame number in which it suspended
    double deadline = 0;   // game or real time at which it may resume
    std::function<bool()> predicate;
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    PendingWait wait;
    Handle child;   // nested routine being awaited
    Handle parent;  // routine awaiting this one
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Awaiting a routine runs it at once, nested, and resumes the caller when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{h_}; }

  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

struct Wait::Awaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline Wait::Awaiter Wait::operator co_await() const& { return Awaiter{*this}; }
inline Wait::Awaiter Wait::operator co_await() && { return Awaiter{std::move(*this)}; }

/// Checked handle to a started routine (to stop it). A default handle refers to nothing.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine
