#pragma once
// Fades and locks a whole UI subtree: its alpha multiplies every graphic below it, and its flags turn off
// button presses (interactable) or hit testing (blocksRaycasts) for the subtree.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  /// Opacity multiplied into the subtree (0..1), on top of any groups above.
  float alpha = 1.0f;
  /// False: buttons below do not respond (they still block touches).
  bool interactable = true;
  /// False: nothing below is hit by touches, so they pass through to what lies beneath.
  bool blocksRaycasts = true;
  /// True: groups above this one do not affect the subtree.
  bool ignoreParentGroups = false;

  /// Layout and template fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
  static void Describe(FieldList<CanvasGroup>& f) {
    f.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace engine
