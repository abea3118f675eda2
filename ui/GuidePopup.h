#pragma once
// The how-to-play guide opened from the pre-play view: a few pages turned with previous and next, the
// next button closing it on the last page. Each page turn gives the window a little wobble.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/ui/PopupBase.h"
#include "toolkit/ui/TextSetter.h"

class GuidePopup : public QuorvinExtra::PopupBase {
 public:
  /// Seconds, strength, vibrations and elasticity of the page-turn wobble.
  static constexpr float kPunchSeconds = 0.4f;
  static constexpr float kPunch = 0.075f;
  static constexpr int kPunchVibrato = 7;

  /// What wobbles on a page turn (layout part "Window" when unset).
  engine::Ref<engine::Transform> root;
  /// The pages, in order (the children of "Window/Pages" when unset).
  std::vector<engine::Ref<engine::GameObject>> pages;
  /// "page / count" (layout part "Window/Indicator"); its template takes the page number and the count.
  engine::Ref<QuorvinExtra::TextSetter> pageIndicator;
  /// Runs when the guide stops showing; may be empty.
  std::function<void()> onClose;
  /// The page shown (0-based; -1 for a guide without pages).
  int currentPage = 0;

  /// Binds "PrevPage" and "NextPageOrClose" for the layout's buttons.
  GuidePopup();

  /// Shows page `p` (clamped to the pages there are) and hides the others; a new page wobbles the window
  /// and updates the indicator.
  void TurnToPage(int p);
  /// Turns `i` pages on; false (and nothing changes) when that leaves the guide.
  bool ShiftPage(int i);
  void PrevPage() { ShiftPage(-1); }
  /// The next page, or closes the guide on the last one.
  void NextPageOrClose();
  void OnClose(std::function<void()> action) { onClose = std::move(action); }

 protected:
  void OnShowing() override;
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override;

 private:
  void FindParts();
  int PageCount() const { return static_cast<int>(pages.size()); }
  void UpdateIndicator();
};

/// A notice that cannot be dismissed during its first seconds, so it is read before it goes.
class FromNowOnPopup : public QuorvinExtra::PopupBase {
 public:
  /// Seconds of game time before the close button works.
  static constexpr float kLockSeconds = 2;
  bool closeable = false;

  /// Binds "TryClose" for the layout's button.
  FromNowOnPopup();
  /// Closes the notice once it is closeable; before that, nothing.
  void TryClose();

 protected:
  void OnShowing() override;
  void OnShown() override {}
  void OnHiding() override {}
  void OnHidden() override {}

 private:
  engine::RoutineHandle unlock_;
  double openedAt_ = 0;
};
