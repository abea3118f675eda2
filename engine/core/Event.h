#pragma once
// A multicast event: listeners are called in the order they were added; a listener may add or remove
// listeners while the event runs (changes apply from the next Invoke).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns a token for Remove.
  int Add(Listener fn) {
    int token = next_++;
    listeners_.push_back({token, std::move(fn)});
    return token;
  }
  /// Removes the listener with this token (nothing if unknown).
  void Remove(int token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
    }
  }
  /// Calls every listener with the arguments.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [token, fn] : snapshot) {
      if (fn) fn(args...);
    }
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

}  // namespace engine
