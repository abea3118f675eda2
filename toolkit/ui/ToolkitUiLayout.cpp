#include "toolkit/ui/ToolkitUiLayout.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiLayoutLoader.h"
#include "toolkit/ui/PopupManager.h"
#include "toolkit/ui/TextSetter.h"
#include "toolkit/ui/TextSetter_TMP.h"
#include "toolkit/ui/TextSetter_TextMesh.h"
#include "toolkit/ui/ToggleSprite.h"
#include "toolkit/ui/UITabGroup.h"

namespace QuorvinExtra {
namespace {

using json = nlohmann::json;

// A text field of a block; a missing field keeps the default, a wrong type is reported and ignored.
bool ReadString(engine::GameObject& g, const json& block, const char* blockName, const char* field, std::string& out) {
  if (!block.is_object()) {
    engine::Log::Warning("UI layout, object '" + g.name() + "': \"" + blockName +
                         "\" must be an object {...}; ignored");
    return false;
  }
  auto it = block.find(field);
  if (it == block.end()) return false;
  if (!it->is_string()) {
    engine::Log::Warning("UI layout, object '" + g.name() + "': " + blockName + "/" + field +
                         " must be a text; the default is used");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

template <class T>
void RegisterTextSetter(const char* key) {
  engine::UiLayoutLoader::RegisterComponent(key, [key](engine::GameObject& g, const json& block) {
    T* setter = g.AddComponent<T>();
    ReadString(g, block, key, "replaceTemplate", setter->replaceTemplate);
    // The bare wording shows until code fills in the values, as it does for designers.
    setter->OnValidate();
  });
}

std::shared_ptr<engine::Sprite> SpriteByName(const std::string& name) {
  if (name.empty()) return nullptr;
  return engine::Sprite::Load(engine::UiLayoutLoader::assetsRoot() / "ui" / "sprites" / (name + ".png"));
}

}  // namespace

void ToolkitUiLayout::Register() {
  engine::ComponentRegistry::Register<TextSetter>("TextSetter");
  engine::ComponentRegistry::Register<TextSetter_TMP>("TextSetter_TMP");
  engine::ComponentRegistry::Register<TextSetter_TextMesh>("TextSetter_TextMesh");
  engine::ComponentRegistry::Register<PopupManager>("PopupManager");
  engine::ComponentRegistry::Register<ToggleSprite>("ToggleSprite");
  engine::ComponentRegistry::Register<UITab>("UITab");
  engine::ComponentRegistry::Register<UITabButton>("UITabButton");
  engine::ComponentRegistry::Register<UITabGroup>("UITabGroup");
  RegisterTextSetter<TextSetter>("textSetter");
  RegisterTextSetter<TextSetter_TMP>("textSetterTMP");
  RegisterTextSetter<TextSetter_TextMesh>("textSetterTextMesh");
  engine::UiLayoutLoader::RegisterComponent("toggleSprite", [](engine::GameObject& g, const json& block) {
    auto* toggle = g.AddComponent<ToggleSprite>();
    toggle->image = g.GetComponent<engine::Image>();
    std::string on, off;
    if (ReadString(g, block, "toggleSprite", "spriteOn", on)) toggle->spriteOn = SpriteByName(on);
    if (ReadString(g, block, "toggleSprite", "spriteOff", off)) toggle->spriteOff = SpriteByName(off);
  });
  engine::UiLayoutLoader::RegisterComponent("popupManager", [](engine::GameObject& g, const json& block) {
    auto* manager = g.AddComponent<PopupManager>();
    ReadString(g, block, "popupManager", "background", manager->backgroundPath);
  });
}

}  // namespace QuorvinExtra
