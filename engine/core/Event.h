#pragma once
// A multicast event: listeners are called by their order (lower first), and in the order they were added
// within one order; a listener may add or remove listeners while the event runs (changes apply from the
// next Invoke).

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener after every listener of the same or a lower `order`; returns a token for Remove.
  int Add(Listener fn, int order = 0) {
    int token = next_++;
    auto at = listeners_.begin();
    while (at != listeners_.end() && at->order <= order) ++at;
    listeners_.insert(at, Entry{token, order, std::move(fn)});
    return token;
  }
  /// Removes the listener with this token (nothing if unknown).
  void Remove(int token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->token == token) {
        listeners_.erase(it);
        return;
      }
    }
  }
  /// Calls every listener with the arguments.
  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      if (entry.fn) entry.fn(args...);
    }
  }
  void Clear() { listeners_.clear(); }
  size_t size() const { return listeners_.size(); }

 private:
  struct Entry {
    int token;
    int order;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

}  // namespace engine
