#pragma once
// Layout blocks for the toolkit's UI components, so screens and popups carry them as data:
//
//   "textSetter": { "replaceTemplate": "LEVEL {0}" }          (also "textSetterTMP", "textSetterTextMesh")
//   "toggleSprite": { "spriteOn": "sound_on", "spriteOff": "sound_off" }   (the object's own image)
//   "popupManager": { "background": "Dim" }                    (path of the backdrop image below it)
//
// Templates name the same components by their class names ("TextSetter", "PopupManager", ...).

namespace QuorvinExtra {

class ToolkitUiLayout {
 public:
  /// Registers the layout blocks with UiLayoutLoader and the component types with ComponentRegistry; safe
  /// to call more than once.
  static void Register();
};

}  // namespace QuorvinExtra
