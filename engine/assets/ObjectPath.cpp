/*
 * Converts between objects and their paths relative to a root. Find goes from path to object, and
 * Of climbs the parents from the target to build the path.
 */
#include "engine/assets/ObjectPath.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

GameObject* ObjectPath::Find(const Transform& root, std::string_view path) {
  if (path.empty()) return nullptr;
  if (path == ".") return &root.gameObject();
  Transform* t = root.Find(path);
  return t ? &t->gameObject() : nullptr;
}

std::optional<std::string> ObjectPath::Of(const Transform& root, const Transform& target) {
  std::vector<const Transform*> chain;
  // Running past the top of the tree gives null, which means root is not an ancestor.
  for (const Transform* t = &target; t != &root; t = t->parent()) {
    if (!t) return std::nullopt;
    chain.push_back(t);
  }
  if (chain.empty()) return std::string(".");
  std::string path;
  // The chain runs from target upwards, so it is read backwards: [Root, Model] becomes
  // "Model/Root".
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->gameObject().name();
  }
  return path;
}

}  // namespace engine
