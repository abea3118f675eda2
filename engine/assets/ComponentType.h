#pragma once
// A component type that data files can name: how to add one to an object and how to load its fields from
// a component entry {"type": "Trampoline", "enabled": true, "power": 2}.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadContext.h"
#include "engine/assets/WriteContext.h"

namespace engine {

class Component;
class GameObject;

class ComponentType {
 public:
  /// Builds a default component, not yet attached.
  using Factory = std::function<std::unique_ptr<Component>()>;
  /// Reads the entry's fields (all keys but "type" and "enabled") onto a component of this type.
  using FieldReader = std::function<void(Component&, const nlohmann::json&, const LoadContext&)>;
  /// Writes the component's fields.
  using FieldWriter = std::function<nlohmann::json(const Component&, const WriteContext&)>;

  /// A type called `name` in data files (ComponentRegistry::Register<T> builds these).
  ComponentType(std::string name, std::type_index type, Factory create, FieldReader read, FieldWriter write);

  /// The name data files use.
  const std::string& name() const { return name_; }
  /// The key of this type's block in a UI layout node: the name in camel case ("CanvasGroup" ->
  /// "canvasGroup", "UIController" -> "uiController", "TextSetter_TMP" -> "textSetterTMP").
  const std::string& blockKey() const { return blockKey_; }
  /// The block key of a type name (see blockKey).
  static std::string BlockKeyOf(std::string_view name);
  /// The C++ type.
  std::type_index type() const { return type_; }
  /// True when `c` is exactly of this type (a subclass registers under its own name).
  bool IsInstance(const Component& c) const;
  /// True for a type of which one runs at a time in a world (the play flow's controller): a template that
  /// would add a second one gets it left out, with an error.
  bool onePerWorld() const { return onePerWorld_; }
  void SetOnePerWorld(bool one) { onePerWorld_ = one; }

  /// A default-built component of this type, not attached to any object.
  std::unique_ptr<Component> Make() const { return create_(); }
  /// Adds a default-built component of this type to `object` (it wakes at once unless under construction).
  Component* Create(GameObject& object) const;
  /// Applies a component entry: "enabled" and the described fields. Problems are reported at ctx.
  void Apply(Component& component, const nlohmann::json& entry, const LoadContext& ctx) const;
  /// The entry that Apply turns back into this component's fields.
  nlohmann::json ToJson(const Component& component, const WriteContext& ctx = {}) const;

 private:
  std::string name_;
  std::string blockKey_;
  std::type_index type_;
  Factory create_;
  FieldReader read_;
  FieldWriter write_;
  bool onePerWorld_ = false;
};

}  // namespace engine
