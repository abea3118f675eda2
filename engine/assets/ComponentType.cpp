/*
 * Carries out what a registered type can do, through the three functions it was built with: make a
 * component, read its fields and write them back. The "type" and "enabled" keys are handled here,
 * so the reader and writer deal only with the type's own fields.
 */
#include "engine/assets/ComponentType.h"

#include <cctype>
#include <typeinfo>

#include "engine/assets/ValueCodec.h"
#include "engine/core/Component.h"

namespace engine {

// The block key is computed from the member name_, since the parameter has been moved from by
// then; name_ must stay declared before blockKey_.
ComponentType::ComponentType(std::string name, std::type_index type, Factory create, FieldReader read,
                             FieldWriter write)
    : name_(std::move(name)),
      blockKey_(BlockKeyOf(name_)),
      type_(type),
      create_(std::move(create)),
      read_(std::move(read)),
      write_(std::move(write)) {}

std::string ComponentType::BlockKeyOf(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c != '_') key += c;
  }
  auto upper = [&](size_t i) { return i < key.size() && std::isupper(static_cast<unsigned char>(key[i])); };
  // A leading acronym is lowered up to the capital that starts the next word ("UIController").
  size_t run = 0;
  while (upper(run)) ++run;
  // "UIController" has a run of 3 capitals, so 2 are lowered; "TMP" is capitals to the end, so all
  // 3 are, giving "tmp".
  const size_t lowered = run > 1 && run < key.size() ? run - 1 : run;
  for (size_t i = 0; i < lowered; ++i) key[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[i])));
  return key;
}

bool ComponentType::IsInstance(const Component& c) const { return std::type_index(typeid(c)) == type_; }

Component* ComponentType::Create(GameObject& object) const { return object.AddComponent(create_()); }

void ComponentType::Apply(Component& component, const nlohmann::json& entry, const LoadContext& ctx) const {
  if (!entry.is_object()) {
    ctx.Expected("a component entry {\"type\": ..., fields...}", entry);
    return;
  }
  // Without a readable "enabled" the component keeps its current state. The flag is set before the
  // fields, so an OnValidate run by the reader sees it.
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
