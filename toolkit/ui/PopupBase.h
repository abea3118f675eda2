#pragma once
// A dialog shown on top of the current screen by a PopupManager. It opens with a short scale pop and
// closes with the reverse before telling its manager. Buttons in its layout close it by name ("Close").

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UiOperationTarget.h"

namespace QuorvinExtra {

class PopupManager;

class PopupBase : public engine::Component, public engine::UiOperationTarget {
 public:
  /// How a popup becomes visible: opened by a caller, or back after the popup above it closed.
  enum class ShowCause { Manual = 0, FromOverlaid = 1 };
  /// How a popup stops being visible: closed, or hidden by a popup opened on top of it.
  enum class HideCause { Manual = 0, ByOverlay = 1 };

  /// Scale the open animation starts from and the close animation ends at.
  static constexpr float kClosedScale = 0.85f;
  /// Length of the open and close animations (seconds of game time).
  static constexpr float kAnimSeconds = 0.1f;

  /// The manager that opened it; unset for a popup never shown through one.
  engine::Ref<PopupManager> manager;

  /// Binds "Close" for the layout's buttons.
  PopupBase();

  /// The popup exists and its object is active.
  bool IsActive() const;
  /// Deactivates the object at once: no hooks, no animation.
  void InitClose();
  /// Activates it and plays the opening animation; OnShown follows when it ends. Called by the manager.
  void Open();
  /// Plays the closing animation, then deactivates it, calls OnHidden and tells the manager.
  void Close();
  /// Hidden under a newer popup: deactivated, then OnHidden.
  void HideOnOverlay();
  /// Back on top after the popup above closed: activated, then OnShown (no animation, no OnShowing).
  void ReturnFromOverlay();
  /// A wait that completes in the first frame in which the popup is not active (closed or overlaid).
  engine::Wait WaitUntilClosed() const;

 protected:
  /// Before the opening animation.
  virtual void OnShowing() = 0;
  /// After the opening animation, or when back from under an overlay.
  virtual void OnShown() = 0;
  /// Before the closing animation.
  virtual void OnHiding() = 0;
  /// After it was deactivated (closed or overlaid).
  virtual void OnHidden() = 0;
};

}  // namespace QuorvinExtra
