/*
 * Routes button presses to pages. A press finds its pair, and SwitchTab then walks the pairs,
 * showing or hiding each page before telling that pair's button.
 */
#include "toolkit/ui/UITabGroup.h"

#include <algorithm>

namespace QuorvinExtra {

void UITabGroup::Awake() {
  for (TabPair& p : tabPairs) {
    if (p.button) p.button->Setup(this);
    if (p.tab) p.tab->Setup(this);
  }
}

void UITabGroup::Start() { SwitchToFirstTab(); }

void UITabGroup::OnTabButtonPressed(UITabButton* btn) {
  for (TabPair& p : tabPairs) {
    if (p.button == btn) {
      SwitchTab(p.tab.Get());
      return;
    }
  }
}

void UITabGroup::SwitchTab(UITab* tab) {
  activeTab = tab;
  for (TabPair& p : tabPairs) {
    UITab* t = p.tab.Get();
    // A pair without a page is skipped whole, so its button gets no OnTabChanged. Pressing such a
    // button passes null to SwitchTab, which hides the other pages.
    if (!t) continue;
    bool active = t == activeTab.Get();
    bool changed = active ? t->Show() : t->Hide();
    if (p.button) p.button->OnTabChanged(active, changed);
  }
}

void UITabGroup::SwitchToFirstTab() { SwitchTab(tabPairs.empty() ? nullptr : tabPairs.front().tab.Get()); }

void UITabGroup::Reset() {
  auto buttons = gameObject().GetComponentsInChildren<UITabButton>(true);
  auto tabs = gameObject().GetComponentsInChildren<UITab>(true);
  tabPairs.clear();
  // The shorter list sets the count: three buttons and two tabs give two pairs, and the third
  // button stays unpaired.
  for (size_t i = 0; i < std::min(buttons.size(), tabs.size()); ++i) tabPairs.push_back({buttons[i], tabs[i]});
}

}  // namespace QuorvinExtra
