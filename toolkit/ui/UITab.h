#pragma once
// One page of a tab group: shown by activating its object, hidden by deactivating it. Derive to animate.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvinExtra {

class UITabGroup;

class UITab : public engine::Component {
 public:
  /// The owning group; found among the parents on first use when unset.
  engine::Ref<UITabGroup> _tabGroup;
  /// True after Show, false after Hide.
  bool isShowing = false;

  virtual ~UITab() = default;

  /// Stores the group, then DoSetup.
  void Setup(UITabGroup* group);
  /// Shows the page; true when it was not showing.
  bool Show();
  /// Hides the page; true when it was showing.
  bool Hide();
  /// The owning group (looked up among the parents and cached when unset), or null.
  UITabGroup* tabGroup();

  /// After Setup. Default: nothing.
  virtual void DoSetup() {}
  /// Makes the page visible; `changed` is false when it already showed. Default: activates the object.
  virtual void DoShow(bool changed);
  /// Makes the page invisible; `changed` is false when it already was. Default: deactivates the object.
  virtual void DoHide(bool changed);
};

}  // namespace QuorvinExtra
