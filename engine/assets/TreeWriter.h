#pragma once
// Writes a live object tree as a template node: object properties, the described fields of registered
// components, children. Object references are written relative to the tree's root, so building the node
// again gives a copy whose references point into the copy. What is not a designer field (runtime state,
// unregistered components) is not written.

#include <nlohmann/json.hpp>

#include "engine/assets/LoadReport.h"

namespace engine {

class GameObject;

class TreeWriter {
 public:
  /// The template node of `root` and everything below it. Components of unregistered types are left out
  /// with a warning in `report`.
  static nlohmann::json ToJson(const GameObject& root, LoadReport& report);
};

}  // namespace engine
