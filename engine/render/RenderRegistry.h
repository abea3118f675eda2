#pragma once
// The enabled components of one kind the renderer draws. Components add themselves in OnEnable and
// remove themselves in OnDisable, which the lifecycle guarantees before destruction, so the list never
// holds a dead pointer and the renderer never walks the hierarchy.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
 public:
  /// Adds `item` (once).
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  /// Removes `item`; order of the others is kept so draws stay in a stable order.
  void Remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
