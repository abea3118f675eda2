#pragma once
// Builds UI object trees from JSON layouts under assets/ui/ (format: docs/ui-layouts.md). Each node
// names an object and, optionally, its rect, image, text, button, canvas group, layout group, canvas and
// children. A bad field is reported with the file and the JSON pointer and replaced by its default; a
// file that cannot be read or parsed yields null, never a crash.
//
// Self-contained on purpose: the general template system will take this over.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Transform;

class UiLayoutLoader {
 public:
  /// Reads a custom component block ("myComponent": {...}) onto the object being built.
  using ComponentReader = std::function<void(GameObject& object, const nlohmann::json& block)>;

  /// Folder that holds ui/ (layouts, ui/sprites) and fonts/; defaults to the source tree's assets/.
  static void SetAssetsRoot(std::filesystem::path root);
  /// The folder set by SetAssetsRoot.
  static const std::filesystem::path& assetsRoot();

  /// Builds assets/ui/<name>.json under `parent` (null: a scene root). Null when it cannot be loaded.
  static GameObject* LoadByName(std::string_view name, Transform* parent = nullptr);
  /// Builds a layout file under `parent`. Null when it cannot be loaded.
  static GameObject* LoadFile(const std::filesystem::path& file, Transform* parent = nullptr);
  /// Builds a parsed layout; `source` names it in messages. Null when the root is not an object.
  static GameObject* Build(const nlohmann::json& root, Transform* parent, std::string_view source = "<json>");

  /// Lets nodes carry a block for a component of the game's ("key": {...}); the reader adds and fills it.
  static void RegisterComponent(const std::string& key, ComponentReader reader);
};

}  // namespace engine
