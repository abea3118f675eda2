#pragma once
// What UIController needs of a screen: whether it shows, whether it is switched by someone else, and
// showing and hiding it.

namespace engine {
class Component;
}

class IUIBase {
 public:
  virtual ~IUIBase() = default;

  /// True when the screen's own object is active (its parents are not considered).
  virtual bool IsShown() const = 0;
  /// True for a screen its owner switches itself; UIController leaves it alone.
  virtual bool IsSeparated() const = 0;
  /// Runs the showing hook, activates the screen, runs the shown hook.
  virtual void Show() = 0;
  /// Runs the hiding hook, deactivates the screen, runs the hidden hook.
  virtual void Hide() = 0;
  /// The component that is the screen, so holders can keep a checked handle to it.
  virtual engine::Component& screenComponent() = 0;
};
