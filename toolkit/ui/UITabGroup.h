#pragma once
// Pairs tab buttons with tab pages and keeps exactly the active page showing.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/UITab.h"
#include "toolkit/ui/UITabButton.h"

namespace QuorvinExtra {

class UITabGroup : public engine::Component {
 public:
  /// A button and the page it switches to.
  struct TabPair {
    engine::Ref<UITabButton> button;
    engine::Ref<UITab> tab;
  };

  /// The pairs, in order; the first one's page shows on the first frame.
  std::vector<TabPair> tabPairs;
  /// The page last switched to, or unset.
  engine::Ref<UITab> activeTab;

  /// Sets up every pair's button, then its tab.
  void Awake() override;
  /// Switches to the first tab.
  void Start() override;

  /// Switches to the tab paired with `btn`; nothing when it is not in a pair.
  void OnTabButtonPressed(UITabButton* btn);
  /// Makes `tab` the active one: it shows, every other page hides, every button hears of the change.
  void SwitchTab(UITab* tab);
  /// SwitchTab to the first pair's tab (none when there are no pairs).
  void SwitchToFirstTab();
  /// Design-time reset: pairs the i-th UITabButton below the group with the i-th UITab (inactive included).
  void Reset();
};

}  // namespace QuorvinExtra
