/*
 * Keeps callbacks in a map by name; binding a name again replaces its callback.
 */
#include "engine/ui/UiOperationTarget.h"

namespace engine {

void UiOperationTarget::BindOperation(const std::string& name, std::function<void()> fn) {
  operations_[name] = std::move(fn);
}

void UiOperationTarget::UnbindOperation(const std::string& name) { operations_.erase(name); }

bool UiOperationTarget::HasOperation(const std::string& name) const { return operations_.count(name) > 0; }

bool UiOperationTarget::InvokeOperation(const std::string& name) const {
  auto it = operations_.find(name);
  // A name bound to an empty function is refused here, although HasOperation reports it as bound.
  if (it == operations_.end() || !it->second) return false;
  auto fn = it->second;  // the operation may rebind itself
  fn();
  return true;
}

}  // namespace engine
