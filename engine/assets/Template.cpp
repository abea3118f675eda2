/*
 * Holds a recipe as a C++ builder, a JSON tree, or a file parsed on demand. The three factories
 * fill different fields, and Json hands out the node whatever its origin, loading and caching a
 * file on the first call.
 */
#include "engine/assets/Template.h"

#include "engine/assets/JsonFile.h"

namespace engine {

Template Template::FromBuilder(std::string name, Builder build, nlohmann::json overrides) {
  Template t;
  // Must run before name is moved into name_.
  t.source_ = "template \"" + name + "\"";
  t.name_ = std::move(name);
  t.builder_ = std::move(build);
  // A null node leaves json_ unset, so Json returns null and no overrides are applied.
  if (!overrides.is_null()) t.json_ = std::move(overrides);
  return t;
}

Template Template::FromJson(std::string name, nlohmann::json root, std::string file) {
  Template t;
  t.source_ = file.empty() ? "template \"" + name + "\"" : std::move(file);
  t.name_ = std::move(name);
  t.json_ = std::move(root);
  return t;
}

Template Template::FromFile(std::string name, std::filesystem::path file) {
  Template t;
  t.name_ = std::move(name);
  t.source_ = file.string();
  t.file_ = std::move(file);
  return t;
}

const nlohmann::json* Template::Json(LoadReport& report) const {
  if (!json_ && !file_.empty()) {
    JsonFile::Result result = JsonFile::Load(file_, report);
    // A failed load leaves json_ unset, so the next call reads, and if need be reports, again.
    if (result.json) json_ = std::move(*result.json);
  }
  // Points into json_, so a Reload of a file recipe invalidates it; do not reload while a build is
  // using the node.
  return json_ ? &*json_ : nullptr;
}

void Template::Reload() const {
  // JSON given in memory has nothing to be read from again, so it is kept.
  if (!file_.empty()) json_.reset();
}

}  // namespace engine
