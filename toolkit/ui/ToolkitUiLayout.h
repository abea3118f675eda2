#pragma once
// The toolkit's UI components as data. Layouts carry them as blocks named by their type in camel case,
// with the fields of their descriptions:
//
//   "textSetter": { "replaceTemplate": "LEVEL {0}" }          (also "textSetterTMP", "textSetterTextMesh")
//   "toggleSprite": { "spriteOn": "sound_on", "spriteOff": "sound_off" }   (the object's own image)
//   "popupManager": { "background": "Dim" }                    (path of the backdrop image below it)
//
// Templates name the same components by their type names ("TextSetter", "PopupManager", ...).

namespace QuorvinExtra {

class ToolkitUiLayout {
 public:
  /// Registers the component types with ComponentRegistry; safe to call more than once.
  static void Register();
};

}  // namespace QuorvinExtra
