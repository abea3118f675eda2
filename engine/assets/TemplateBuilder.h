#pragma once
// Turns a Template into objects, in two passes: first the whole structure (objects, nested templates,
// components added but not filled), then every component's fields, so that an object path in any field
// can name any object of the finished tree. The caller owns the construction scope (Instantiate.h).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class ComponentType;
class GameObject;
class Template;
class Transform;

class TemplateBuilder {
 public:
  /// Nesting deeper than this is taken for a runaway recipe.
  static constexpr int kMaxDepth = 32;

  /// A builder that reports problems to `report`.
  explicit TemplateBuilder(LoadReport& report) : report_(report) {}

  /// Builds `recipe` under `parent` and returns its root; null (reported) when nothing could be built.
  GameObject* Build(const Template& recipe, Transform* parent);

 private:
  // A component entry waiting for the second pass.
  struct PendingFields {
    Ref<Component> component;
    const ComponentType* type;
    const nlohmann::json* entry;
    LoadContext ctx;
  };
  // One template being built: its root (object paths start there) and its component entries.
  struct Scope {
    Transform* root = nullptr;
    std::vector<PendingFields> pending;
  };

  GameObject* BuildNode(const nlohmann::json& node, const LoadContext& ctx, Transform* parent,
                        const std::string& defaultName, Scope& scope);
  void ApplyNode(GameObject& object, const nlohmann::json& node, const LoadContext& ctx, Scope& scope);
  void ApplyComponents(GameObject& object, const nlohmann::json& list, const LoadContext& ctx, Scope& scope);
  void ApplyOverrides(GameObject& object, const nlohmann::json& overrides, const LoadContext& ctx, Scope& scope);
  void ApplyFields(const Scope& scope);

  LoadReport& report_;
  std::vector<std::string> building_;  // names of the templates being built, outermost first
};

}  // namespace engine
