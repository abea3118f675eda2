#pragma once
// Named operations that buttons in a layout call by name ("onClick": "OnContinuePressed"). A screen
// mixes this in (or carries a UiOperations component) and binds its operations when it is created.

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class UiOperationTarget {
 public:
  virtual ~UiOperationTarget() = default;

  /// Binds (or rebinds) an operation name to a callback.
  void BindOperation(const std::string& name, std::function<void()> fn);
  /// Removes a binding (nothing if absent).
  void UnbindOperation(const std::string& name);
  /// True when the name is bound.
  bool HasOperation(const std::string& name) const;
  /// Calls the bound callback; false when the name is not bound.
  bool InvokeOperation(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
