/*
 * Tracks whether a page is showing and passes the change on to the DoShow and DoHide hooks.
 */
#include "toolkit/ui/UITab.h"

#include "toolkit/ui/UITabGroup.h"

namespace QuorvinExtra {

void UITab::Setup(UITabGroup* group) {
  _tabGroup = group;
  DoSetup();
}

bool UITab::Show() {
  bool changed = !isShowing;
  DoShow(changed);
  isShowing = true;
  return changed;
}

bool UITab::Hide() {
  bool changed = isShowing;
  // The hook runs even when nothing changed. isShowing starts false, so the first Hide reports
  // false yet still deactivates a page that was laid out active.
  DoHide(changed);
  isShowing = false;
  return changed;
}

UITabGroup* UITab::tabGroup() {
  if (!_tabGroup) _tabGroup = gameObject().GetComponentInParent<UITabGroup>(true);
  return _tabGroup.Get();
}

void UITab::DoShow(bool) { gameObject().SetActive(true); }

void UITab::DoHide(bool) { gameObject().SetActive(false); }

}  // namespace QuorvinExtra
