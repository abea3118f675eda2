#pragma once
// Owns the popups below it in the hierarchy: keeps the stack of open ones (only the top one shows; the
// one underneath comes back when the top one closes) and a dimming backdrop while any is open.
//
//   bool opening = false;
//   if (auto* skip = UIController::Current()->popupManager->ShowPopup<SkipPopup>(opening)) skip->SetCost(50);

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "toolkit/ui/PopupBase.h"

namespace QuorvinExtra {

class PopupManager : public engine::Component {
 public:
  /// Seconds the backdrop takes to fade in when the first popup opens.
  static constexpr float kFadeSeconds = 0.2f;

  /// The dimming backdrop, designer-set; its authored alpha is the alpha it fades to.
  engine::Ref<engine::Image> background;
  /// Path of the backdrop below the manager ("Dim"), used when `background` is unset (layouts set this).
  std::string backgroundPath;
  /// Every popup found below the manager (inactive ones included), in hierarchy order.
  std::vector<engine::Ref<PopupBase>> cachedPopups;
  /// The stack, oldest first; the last entry is the visible, top-most popup.
  std::vector<engine::Ref<PopupBase>> shownPopups;
  /// The backdrop's target opacity (0..1), read from `background` when the manager wakes.
  float bgAlpha = 0;

  /// Layout and template fields: background (the path of the backdrop image; in a layout, below the
  /// manager's own object).
  static void Describe(engine::FieldList<PopupManager>& f) { f.Add("background", &PopupManager::background); }

  /// The top-most popup of the stack, or null.
  PopupBase* CurrentPopup() const;

  /// Finds the first popup of type T (accepted by `predicate` when given) and shows it. Returns it, opened
  /// now or already in the stack (`opening` tells which), or null when there is none.
  template <class T>
  T* ShowPopup(bool& opening, const std::function<bool(T*)>& predicate = {}) {
    T* popup = FindPopup<T>(predicate, true);
    ShowPopup<T>(popup, opening);
    return popup;
  }
  /// ShowPopup for callers that do not need to know whether it opened now.
  template <class T>
  T* ShowPopup() {
    bool opening = false;
    return ShowPopup<T>(opening);
  }
  /// Shows a given popup; `opening` is false when it is missing or already in the stack.
  template <class T>
  void ShowPopup(T* popup, bool& opening) {
    Show(popup, opening);
  }
  /// The first cached popup of type T that `predicate` accepts (given null for a popup of another type;
  /// no predicate accepts any T); with allowRetry, searches once more after recaching when none is found.
  template <class T>
  T* FindPopup(const std::function<bool(T*)>& predicate = {}, bool allowRetry = false) {
    auto accept = [&](PopupBase* p) {
      T* t = dynamic_cast<T*>(p);
      return predicate ? predicate(t) : t != nullptr;
    };
    if (cachedPopups.empty()) Recache();
    T* found = dynamic_cast<T*>(FindCached(accept));
    if (!found && allowRetry) {
      Recache();
      found = dynamic_cast<T*>(FindCached(accept));
    }
    return found;
  }

  /// Called by a popup when its closing animation has ended: drops it from the stack and, when it was on
  /// top, brings back the one below. Popups not in the stack are ignored.
  void OnPopupClosed(PopupBase* popup);
  /// Rebuilds cachedPopups from the hierarchy below the manager.
  void Recache();

  /// Reads bgAlpha, caches the popups below and closes them all, backdrop included.
  void Awake() override;

 private:
  void Show(PopupBase* popup, bool& opening);
  PopupBase* FindCached(const std::function<bool(PopupBase*)>& accept) const;
  void CheckBackground();
};

}  // namespace QuorvinExtra
