#pragma once
// The level's flip objectives, shown at the first tap of every level after the first; closing it lets the
// cheerleader start.

#include <functional>

#include "engine/core/Ref.h"
#include "toolkit/ui/PopupBase.h"
#include "ui/LevelQuestDrawer.h"

class ObjectivePopup : public QuorvinExtra::PopupBase {
 public:
  /// The live level's objectives (layout part "Window/Quest" when the designer did not set it).
  engine::Ref<LevelQuestDrawer> levelQuestDrawer;
  /// Runs whenever the popup stops showing (closed, or overlaid by another popup); may be empty.
  std::function<void()> onClose;

  /// Sets what runs when it stops showing.
  void OnClose(std::function<void()> action) { onClose = std::move(action); }

 protected:
  void OnShowing() override;
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override;
};
