#include "engine/assets/ComponentType.h"

#include <typeinfo>

#include "engine/assets/ValueCodec.h"
#include "engine/core/Component.h"

namespace engine {

ComponentType::ComponentType(std::string name, std::type_index type, Factory create, FieldReader read,
                             FieldWriter write)
    : name_(std::move(name)),
      type_(type),
      create_(std::move(create)),
      read_(std::move(read)),
      write_(std::move(write)) {}

bool ComponentType::IsInstance(const Component& c) const { return std::type_index(typeid(c)) == type_; }

Component* ComponentType::Create(GameObject& object) const { return object.AddComponent(create_()); }

void ComponentType::Apply(Component& component, const nlohmann::json& entry, const LoadContext& ctx) const {
  if (!entry.is_object()) {
    ctx.Expected("a component entry {\"type\": ..., fields...}", entry);
    return;
  }
  if (auto it = entry.find("enabled"); it != entry.end()) {
    bool enabled = component.enabled();
    if (ValueCodec::Read(enabled, *it, ctx.Child("enabled"))) component.SetEnabled(enabled);
  }
  read_(component, entry, ctx);
}

nlohmann::json ComponentType::ToJson(const Component& component, const WriteContext& ctx) const {
  nlohmann::json entry = write_(component, ctx);
  entry["type"] = name_;
  if (!component.enabled()) entry["enabled"] = false;
  return entry;
}

}  // namespace engine
