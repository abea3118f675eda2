#pragma once
// The desktop backends' own screens (the house ads, the in-game alert) are UI layouts laid over
// everything and kept across scene loads, as a platform's activity would be. These helpers build one and
// reach its parts by path.

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace QuorvinExtra::overlay_layout {

/// Builds the layout `name` as a root that survives scene loads; null (with a log line) when it fails.
engine::GameObject* Open(std::string_view name);
/// Sets the text of the Text at `path` below `root` (nothing when the layout has no such text).
void SetText(engine::GameObject& root, std::string_view path, const std::string& text);
/// Runs `onPress` when the button at `path` below `root` is clicked; false when there is no such button.
bool OnPress(engine::GameObject& root, std::string_view path, std::function<void()> onPress);

}  // namespace QuorvinExtra::overlay_layout
