#pragma once
// Paths that name an object inside a template, relative to the template's root: "Model/Root" is the
// child "Root" of the root's child "Model"; "." is the root itself.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class ObjectPath {
 public:
  /// The object at `path` below `root` ("." is the root), or null.
  static GameObject* Find(const Transform& root, std::string_view path);
  /// The path of `target` relative to `root`, or empty when it is not in root's tree.
  static std::optional<std::string> Of(const Transform& root, const Transform& target);
};

}  // namespace engine
