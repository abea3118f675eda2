/*
 * Fills the component registry with the toolkit's UI types, so that templates can name them. UITab
 * and UITabButton reach this code through UITabGroup.h.
 */
#include "toolkit/ui/ToolkitUiLayout.h"

#include "engine/assets/ComponentRegistry.h"
#include "toolkit/ui/PopupManager.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "toolkit/ui/TextSetter_TextMesh.h"
#include "toolkit/ui/ToggleSprite.h"
#include "toolkit/ui/UITabGroup.h"
#include "toolkit/ui/WatchAdsGroup.h"

namespace QuorvinExtra {

void ToolkitUiLayout::Register() {
  // The strings are the names templates use. Renaming a C++ type is harmless as long as its string
  // stays, but changing a string cuts off the templates that name it.
  engine::ComponentRegistry::Register<TextSetter>("TextSetter");
  engine::ComponentRegistry::Register<TextSetter_TMP>("TextSetter_TMP");
  engine::ComponentRegistry::Register<TextSetter_TextMesh>("TextSetter_TextMesh");
  engine::ComponentRegistry::Register<PopupManager>("PopupManager");
  engine::ComponentRegistry::Register<ToggleSprite>("ToggleSprite");
  engine::ComponentRegistry::Register<UITab>("UITab");
  engine::ComponentRegistry::Register<UITabButton>("UITabButton");
  engine::ComponentRegistry::Register<UITabGroup>("UITabGroup");
  engine::ComponentRegistry::Register<WatchAdsGroup>("WatchAdsGroup");
}

}  // namespace QuorvinExtra
