#pragma once
// The level's flip objectives, shown at the first tap of every level after the first; closing it lets the
// cheerleader start.

#include <functional>

#include "toolkit/ui/PopupBase.h"

class ObjectivePopup : public QuorvinExtra::PopupBase {
 public:
  /// Runs whenever the popup stops showing (closed, or overlaid by another popup); may be empty.
  std::function<void()> onClose;

  /// Sets what runs when it stops showing.
  void OnClose(std::function<void()> action) { onClose = std::move(action); }

 protected:
  // Showing fills nothing in: the layout carries the objective's wording.
  void OnShowing() override {}
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override;
};
