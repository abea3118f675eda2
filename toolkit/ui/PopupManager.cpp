/*
 * Keeps a stack of popups in which showing one hides the previous top and closing the top brings
 * that one back. Show pushes a popup after opening it; the popup reports through OnPopupClosed
 * when its closing animation ends, so it stays in the stack until then. Both paths end in
 * CheckBackground, which derives the backdrop's state from whether the stack is empty.
 */
#include "toolkit/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "toolkit/ObjectExtensions.h"

namespace QuorvinExtra {

PopupBase* PopupManager::CurrentPopup() const { return shownPopups.empty() ? nullptr : shownPopups.back().Get(); }

void PopupManager::Awake() {
  if (!background && !backgroundPath.empty()) {
    engine::Transform* t = transform().Find(backgroundPath);
    background = t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!background) {
      engine::Log::Warning("PopupManager '" + gameObject().name() + "': no image at '" + backgroundPath +
                           "' for the backdrop; popups open without dimming");
    }
  }
  // Read before any fade, since CheckBackground sets the live alpha to 0 and animates it.
  if (engine::Image* bg = background.Get()) bgAlpha = bg->color.a;
  Recache();
  for (auto& p : cachedPopups) {
    if (p) p->InitClose();
  }
  if (engine::Image* bg = background.Get()) bg->gameObject().SetActive(false);
}

void PopupManager::Recache() {
  cachedPopups.clear();
  for (PopupBase* p : gameObject().GetComponentsInChildren<PopupBase>(true)) cachedPopups.emplace_back(p);
}

PopupBase* PopupManager::FindCached(const std::function<bool(PopupBase*)>& accept) const {
  for (const auto& p : cachedPopups) {
    // A popup destroyed since caching is offered as null, so only a predicate that accepts null takes it.
    if (accept(p.Get())) return p.Get();
  }
  return nullptr;
}

void PopupManager::Show(PopupBase* popup, bool& opening) {
  opening = false;
  if (!popup || !popup->IsAlive()) return;
  // A popup may be in the stack only once: OnPopupClosed removes just the first match.
  if (std::find(shownPopups.begin(), shownPopups.end(), popup) != shownPopups.end()) return;
  if (PopupBase* top = CurrentPopup()) top->HideOnOverlay();
  popup->manager = this;
  popup->Open();
  shownPopups.emplace_back(popup);
  CheckBackground();
  opening = true;
}

void PopupManager::OnPopupClosed(PopupBase* popup) {
  if (!popup || !popup->IsAlive()) return;
  auto it = std::find(shownPopups.begin(), shownPopups.end(), popup);
  if (it == shownPopups.end()) return;
  // An index stays usable if the OnShown hook run below pushes another popup and the vector
  // reallocates; an iterator would not.
  size_t i = static_cast<size_t>(it - shownPopups.begin());
  // Only the top one closing uncovers anything; closing one lower down just takes it out of the stack.
  if (i >= 1 && i + 1 == shownPopups.size()) {
    if (PopupBase* below = shownPopups[i - 1].Get()) below->ReturnFromOverlay();
  }
  shownPopups.erase(shownPopups.begin() + static_cast<std::ptrdiff_t>(i));
  CheckBackground();
}

void PopupManager::CheckBackground() {
  // Drop entries destroyed while open, so a popup deleted with its scene cannot keep the dim on forever.
  std::erase_if(shownPopups, [](const engine::Ref<PopupBase>& p) { return !p; });
  engine::Image* bg = background.Get();
  if (!bg) return;
  bool any = !shownPopups.empty();
  engine::GameObject& g = bg->gameObject();
  // Stacking a second popup leaves the backdrop as it is, so the fade does not restart.
  if (g.activeSelf() == any) return;
  g.SetActive(any);
  if (!any) return;
  engine::Tweens::KillTarget(bg);
  ObjectExtensions::SetAlpha(*bg, 0);
  engine::Ref<engine::Image> ref(bg);
  // The accessors hold a Ref because the image can be destroyed during the fade.
  engine::Tweens::Fade([ref] { return ref ? ref->color : engine::Color::Clear(); },
                       [ref](const engine::Color& c) {
                         if (ref) ref->color = c;
                       },
                       bgAlpha, kFadeSeconds)
      .SetTarget(bg)
      .SetId({this, "dim"});
}

}  // namespace QuorvinExtra
