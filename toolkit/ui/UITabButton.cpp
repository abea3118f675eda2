/*
 * Turns a press on the layout's button into a call to the owning group, which in turn reports back
 * through OnTabChanged.
 */
#include "toolkit/ui/UITabButton.h"

#include "toolkit/ui/UITabGroup.h"

namespace QuorvinExtra {

UITabButton::UITabButton() {
  BindOperation("OnPressed", [this] { OnPressed(); });
}

void UITabButton::Setup(UITabGroup* group) {
  _tabGroup = group;
  DoSetup();
}

UITabGroup* UITabButton::tabGroup() {
  // A failed lookup stores null, so the next call searches again.
  if (!_tabGroup) _tabGroup = gameObject().GetComponentInParent<UITabGroup>(true);
  return _tabGroup.Get();
}

void UITabButton::OnPressed() {
  if (UITabGroup* g = tabGroup()) g->OnTabButtonPressed(this);
}

}  // namespace QuorvinExtra
