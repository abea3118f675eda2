#pragma once
// Builds UI object trees from JSON layouts under <assets>/ui/ (format: docs/ui-layouts.md). Each node names
// an object, its rect and children, and carries one block per component: the block's key is the
// component's registered name in camel case ("image" for Image, "gameUI" for GameUI) and its fields are the
// component's own description, the one templates use too. A bad field is reported with the file and the
// JSON pointer and keeps its default; a file that cannot be read or parsed yields null, never a crash.

#include <filesystem>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class LoadReport;
class Transform;

class UiLayoutLoader {
 public:
  /// Registers the engine's UI components (Image, Text, Button, Canvas...) with ComponentRegistry, once per
  /// process; every load makes sure of it.
  static void RegisterComponents();

  /// Builds <assets>/ui/<name>.json under `parent` (null: a scene root). Null when it cannot be loaded.
  static GameObject* LoadByName(std::string_view name, Transform* parent = nullptr);
  /// Builds a layout file under `parent`. Null when it cannot be loaded.
  static GameObject* LoadFile(const std::filesystem::path& file, Transform* parent = nullptr);
  /// LoadFile, collecting every problem in `report` as well as logging it.
  static GameObject* LoadFile(const std::filesystem::path& file, Transform* parent, LoadReport& report);
  /// Builds a parsed layout; `source` names it in messages. Null when the root is not an object.
  static GameObject* Build(const nlohmann::json& root, Transform* parent, std::string_view source = "<json>");
  /// Build, collecting every problem in `report` as well as logging it.
  static GameObject* Build(const nlohmann::json& root, Transform* parent, std::string_view source, LoadReport& report);
};

}  // namespace engine
