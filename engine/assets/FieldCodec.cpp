/*
 * Holds the parts of field encoding that need no template parameter: resolving object paths,
 * writing them back and checking asset names. FieldCodec::Read handles null before calling in, so
 * a null that reaches these checks is reported as a wrong value.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectPath.h"

namespace engine {

GameObject* FieldCodec::FindReferenced(const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_string()) {
    ctx.Expected("an object path like \"Model/Root\" (or null)", j);
    return nullptr;
  }
  const std::string& path = j.get_ref<const std::string&>();
  if (!ctx.root()) {
    ctx.Error("the object reference \"" + path + "\" can only be used inside a template");
    return nullptr;
  }
  if (path.empty()) {
    ctx.Error("empty object path; write null for no object or \".\" for the template root");
    return nullptr;
  }
  GameObject* target = ObjectPath::Find(*ctx.root(), path);
  if (!target) {
    ctx.Error("no object at \"" + path + "\" below the template root \"" + ctx.root()->gameObject().name() + "\"");
  }
  return target;
}

// JSON null stands for no target, no write root, or no path found from the root, and Read turns it
// back into an unset reference.
nlohmann::json FieldCodec::PathOf(const GameObject* target, const WriteContext& ctx) {
  if (!target || !ctx.root) return nullptr;
  std::optional<std::string> path = ObjectPath::Of(*ctx.root, target->transform());
  return path ? nlohmann::json(*path) : nlohmann::json(nullptr);
}

// `name` is untouched on false. True only means a non-empty string was stored, because a missing
// file is reported but still accepted.
bool FieldCodec::ReadAssetName(std::string& name, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
    ctx.Expected("the name of a data asset (or null)", j);
    return false;
  }
  name = j.get<std::string>();
  // The reference is kept as written: the asset may still be added, and following it will report again.
  if (!Assets::HasData(name)) {
    ctx.Error("no data asset \"" + name + "\" (" + Assets::DataPath(name).string() + " does not exist)");
  }
  return true;
}

}  // namespace engine
