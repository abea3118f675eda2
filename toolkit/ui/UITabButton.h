#pragma once
// The button that switches its group to its tab. Its layout button calls "OnPressed".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiOperationTarget.h"

namespace QuorvinExtra {

class UITabGroup;

class UITabButton : public engine::Component, public engine::UiOperationTarget {
 public:
  /// The owning group; found among the parents on first use when unset.
  engine::Ref<UITabGroup> _tabGroup;

  /// Binds "OnPressed" for the layout's button.
  UITabButton();
  virtual ~UITabButton() = default;

  /// Stores the group, then DoSetup.
  void Setup(UITabGroup* group);
  /// The owning group (looked up among the parents and cached when unset), or null.
  UITabGroup* tabGroup();

  /// After Setup. Default: nothing.
  virtual void DoSetup() {}
  /// Asks the group to switch to this button's tab.
  virtual void OnPressed();
  /// After every switch: whether this button's tab is the active one, and whether its visibility changed.
  virtual void OnTabChanged(bool active, bool visibilityChanged) {
    (void)active;
    (void)visibilityChanged;
  }
};

}  // namespace QuorvinExtra
