/*
 * Builds the ad overlay from its layout, counts down on the real clock and tells a callback
 * whether the ad was watched to its end. Open fills in the parts and connects the button, Update
 * keeps the display current, and Close judges the result by the same end time that drives the
 * countdown.
 */
#include "services/backends/DesktopAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "services/backends/OverlayLayout.h"
#include "services/backends/SimulatedAdLoad.h"

namespace QuorvinExtra {
namespace {}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Open(Kind kind, float seconds, std::function<void(bool)> onClosed) {
  engine::GameObject* root = overlay_layout::Open(kLayout);
  if (!root) return nullptr;
  auto* overlay = root->AddComponent<DesktopAdOverlay>();
  overlay->kind_ = kind;
  // A negative length counts as zero, so the countdown is over at once.
  overlay->endsAt_ = SimulatedAdLoad::RealNow() + std::max(0.0f, seconds);
  overlay->onClosed_ = std::move(onClosed);
  overlay_layout::SetText(*root, "Panel/Tag", kind == Kind::Rewarded ? "WATCH TO THE END FOR YOUR REWARD" : "AD");
  if (engine::Transform* c = root->transform().Find("Panel/Countdown")) {
    overlay->countdown_ = c->gameObject().GetComponent<engine::Text>();
  }
  if (engine::Transform* close = root->transform().Find("AdClose")) overlay->closeButton_ = &close->gameObject();
  // Captures a checked reference and not the raw pointer, so a press that outlives the overlay
  // does nothing.
  overlay_layout::OnPress(*root, "AdClose", [self = engine::Ref<DesktopAdOverlay>(overlay)] {
    if (self) self->Close();
  });
  // Sets the countdown text and the close button's visibility before the first Update.
  overlay->Refresh();
  return overlay;
}

float DesktopAdOverlay::remaining() const {
  return static_cast<float>(std::max(0.0, endsAt_ - SimulatedAdLoad::RealNow()));
}

void DesktopAdOverlay::Close() {
  if (closed_) return;
  // Kept to the end of the countdown, with a frame's rounding.
  const bool watched = endsAt_ - SimulatedAdLoad::RealNow() <= 1e-6;
  // Returns with closed_ unset and the callback kept, so a later press can still close the ad.
  if (kind_ == Kind::Interstitial && !watched) return;  // its close button is not there yet
  closed_ = true;
  // Moved to a local first, so the call below does not depend on a member of the component being
  // destroyed.
  auto onClosed = std::move(onClosed_);
  engine::Destroy(&gameObject());
  if (onClosed) onClosed(watched);
}

void DesktopAdOverlay::Update() { Refresh(); }

void DesktopAdOverlay::Refresh() {
  const float left = remaining();
  if (engine::Text* text = countdown_.Get()) {
    // Rounded up, so 4.2 seconds shows 5 and the last fraction of a second still shows 1.
    text->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left)))
                          : (kind_ == Kind::Rewarded ? "REWARD EARNED!" : "");
  }
  // An interstitial's close button waits for the countdown; a rewarded ad's is there from the start.
  if (engine::GameObject* close = closeButton_.Get()) {
    const bool show = kind_ == Kind::Rewarded || left <= 0;
    if (close->activeSelf() != show) close->SetActive(show);
  }
}

}  // namespace QuorvinExtra
