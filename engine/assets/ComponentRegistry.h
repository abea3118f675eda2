#pragma once
// The component types data files can name, registered once per process at boot:
//
//   engine::ComponentRegistry::Register<Trampoline>("Trampoline");
//
// A registered type must be default-constructible; its fields come from its static Describe (a type
// without one can still be added, with only "enabled"). A type with an `OnValidate()` has it called once
// its fields have loaded, from a template or a UI layout alike.
//
// The registry describes the program's types, so it lives for the process: registering is idempotent
// and costs a lookup, and nothing in it belongs to one running engine.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentType.h"
#include "engine/assets/FieldList.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
 public:
  /// How many components of a type a world may hold.
  enum class Instances {
    Any,
    /// One at a time (see ComponentType::onePerWorld).
    OnePerWorld,
  };

  /// Registers T under `name`. Registering the same type again is harmless (it may add OnePerWorld);
  /// another type under a taken name is refused with an error.
  template <class T>
  static void Register(std::string name, Instances instances = Instances::Any) {
    static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                  "a registered component derives from engine::Component and has a default constructor");
    ComponentType::FieldReader read = [](Component& c, const nlohmann::json& entry, const LoadContext& ctx) {
      if constexpr (DescribedType<T>) {
        FieldList<T>::Of().Read(static_cast<T&>(c), entry, ctx, {"type", "enabled"});
        if constexpr (requires(T & t) { t.OnValidate(); }) static_cast<T&>(c).OnValidate();
      } else {
        NoFields none;
        FieldList<NoFields>::Of().Read(none, entry, ctx, {"type", "enabled"});
      }
    };
    ComponentType::FieldWriter write = [](const Component& c, const WriteContext& ctx) -> nlohmann::json {
      if constexpr (DescribedType<T>) {
        return FieldList<T>::Of().Write(static_cast<const T&>(c), ctx);
      } else {
        return nlohmann::json::object();
      }
    };
    ComponentType type(
        std::move(name), std::type_index(typeid(T)),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); }, std::move(read), std::move(write));
    type.SetOnePerWorld(instances == Instances::OnePerWorld);
    Add(std::move(type));
  }

  /// The type registered under `name`, or null.
  static const ComponentType* Find(std::string_view name);
  /// The type whose UI layout block key (ComponentType::blockKey) is `key`, or null.
  static const ComponentType* FindByBlockKey(std::string_view key);
  /// The registered type of a component (its exact C++ type), or null.
  static const ComponentType* FindFor(const Component& component);
  /// The registered names, sorted.
  static std::vector<std::string> Names();
  /// Forgets a registration (for tests).
  static void Unregister(std::string_view name);

  /// The type a component entry names; reports a missing "type" or an unknown name at ctx.
  static const ComponentType* Resolve(const nlohmann::json& entry, const LoadContext& ctx);
  /// A live component of `type` in the loaded scenes of the current engine (inactive objects included), or
  /// null.
  static Component* FindLive(const ComponentType& type);
  /// Adds the component an entry names to `object` with its fields already applied, so its Awake sees
  /// them; null (reported) when the type is unknown. Object paths in fields resolve against ctx.root().
  static Component* AddFromJson(GameObject& object, const nlohmann::json& entry, const LoadContext& ctx);

 private:
  // Stand-in description for registered types that describe no fields, so unknown keys still warn.
  struct NoFields {
    static void Describe(FieldList<NoFields>&) {}
  };
  static void Add(ComponentType type);
  static std::vector<std::unique_ptr<ComponentType>>& Types();
  static std::map<std::string, const ComponentType*, std::less<>>& BlockKeys();
};

}  // namespace engine
