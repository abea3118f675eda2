#pragma once
// A listener on an event of an engine service, removed when the subscription goes (or on Reset). Lets a
// component listen for its life with one member:
//
//   subs_.push_back(engine::Subscribe(&LevelEvents::cheerFramed, [this](Cheerleader& c, bool i) { ... }));

#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  /// Runs `undo` once, when the subscription is reset or destroyed.
  explicit Subscription(std::function<void()> undo) : undo_(std::move(undo)) {}
  Subscription(Subscription&& other) noexcept : undo_(std::exchange(other.undo_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      undo_ = std::exchange(other.undo_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  /// Removes the listener now (nothing when already removed).
  void Reset() {
    if (auto undo = std::exchange(undo_, nullptr)) undo();
  }
  /// Whether the listener is still subscribed.
  explicit operator bool() const { return static_cast<bool>(undo_); }

 private:
  std::function<void()> undo_;
};

/// Adds `fn` at `order` to the event `member` of the current engine's service S. The removal finds the
/// service again, so it is harmless once the engine is gone.
template <class S, class... Args, class Fn>
Subscription Subscribe(Event<Args...> S::*member, Fn&& fn, int order = 0) {
  const int token = (Engine::Current().Service<S>().*member).Add(std::forward<Fn>(fn), order);
  return Subscription([member, token] {
    if (Engine* e = Engine::TryCurrent()) {
      if (S* s = e->FindService<S>()) (s->*member).Remove(token);
    }
  });
}

}  // namespace engine
