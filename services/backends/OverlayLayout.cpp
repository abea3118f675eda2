/*
 * Loads a layout by name as a root kept across scene loads, then fills its texts and hooks its
 * buttons by path. Open comes first and its result must be checked for null, since the other two
 * take the root by reference.
 */
#include "services/backends/OverlayLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayoutLoader.h"

namespace QuorvinExtra::overlay_layout {

engine::GameObject* Open(std::string_view name) {
  engine::GameObject* root = engine::UiLayoutLoader::LoadByName(name);
  if (!root) {
    engine::Log::Error("Desktop services: the layout \"" + std::string(name) + "\" did not load");
    return nullptr;
  }
  engine::DontDestroyOnLoad(*root);
  return root;
}

void SetText(engine::GameObject& root, std::string_view path, const std::string& text) {
  engine::Transform* t = root.transform().Find(path);
  // A path that leads nowhere and an object without a Text both give a null label.
  if (engine::Text* label = t ? t->gameObject().GetComponent<engine::Text>() : nullptr) label->text = text;
}

bool OnPress(engine::GameObject& root, std::string_view path, std::function<void()> onPress) {
  engine::Transform* t = root.transform().Find(path);
  engine::Button* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
  // The handler is dropped here and will not run; the return value is the only sign.
  if (!button) return false;
  button->onClick.Add(std::move(onPress));
  return true;
}

}  // namespace QuorvinExtra::overlay_layout
