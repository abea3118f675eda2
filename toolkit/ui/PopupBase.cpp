/*
 * Runs a popup's life through activation, scale tweens and the four hooks. Open and Close each
 * kill the tween in progress, set the start scale and finish in a callback. Hiding under another
 * popup and returning from it skip the animation and act at once.
 */
#include "toolkit/ui/PopupBase.h"

#include "engine/tween/Tweens.h"
#include "toolkit/ui/PopupManager.h"

namespace QuorvinExtra {

PopupBase::PopupBase() {
  BindOperation("Close", [this] { Close(); });
}

bool PopupBase::IsActive() const { return IsAlive() && gameObject().activeSelf(); }

void PopupBase::InitClose() { gameObject().SetActive(false); }

void PopupBase::Open() {
  gameObject().SetActive(true);
  OnShowing();
  engine::Transform& t = transform();
  // A close still running would finish later and report this popup closed while it is open again.
  engine::Tweens::KillTarget(t);
  t.SetLocalScale(engine::Vec3(kClosedScale));
  engine::Tweens::Scale(t, 1.0f, kAnimSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetId({this, "open"})
      .OnComplete([self = engine::Ref<PopupBase>(this)] {
        if (self) self->OnShown();
      });
}

void PopupBase::Close() {
  OnHiding();
  engine::Transform& t = transform();
  // An opening still running would otherwise call OnShown after OnHiding.
  engine::Tweens::KillTarget(t);
  t.SetLocalScale(engine::Vec3(1.0f));
  engine::Tweens::Scale(t, kClosedScale, kAnimSeconds)
      .SetEase(engine::Ease::InBack)
      .SetId({this, "close"})
      .OnComplete([self = engine::Ref<PopupBase>(this)] {
        if (!self) return;
        // Deactivated first, so IsActive is already false in OnHidden; the manager is told last
        // and may then reactivate the popup below.
        self->gameObject().SetActive(false);
        self->OnHidden();
        if (PopupManager* m = self->manager.Get()) m->OnPopupClosed(self.Get());
      });
}

void PopupBase::HideOnOverlay() {
  gameObject().SetActive(false);
  OnHidden();
}

void PopupBase::ReturnFromOverlay() {
  gameObject().SetActive(true);
  OnShown();
}

// The Ref lets the wait end when the popup is destroyed, not just when it is inactive.
engine::Wait PopupBase::WaitUntilClosed() const {
  return engine::Wait::Until(
      [self = engine::Ref<PopupBase>(const_cast<PopupBase*>(this))] { return !self || !self->IsActive(); });
}

}  // namespace QuorvinExtra
