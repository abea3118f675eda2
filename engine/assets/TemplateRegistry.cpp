/*
 * Keeps the process's templates in one sorted map that the methods reach through Recipes().
 * Builder, file and folder registration all funnel into Register(Template), so replacement by name
 * is decided in one place. ValidateAll walks the names, builds each recipe in the current Engine's
 * world and destroys the copy again. Nothing here locks the map, so calls from several threads
 * must not overlap.
 */
#include "engine/assets/TemplateRegistry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

#include "engine/assets/TemplateBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace engine {
namespace {

// A function-local static is constructed on the first call, so registering from another file's
// static initialiser still finds a ready map. std::less<> lets Find and Unregister look up a
// string_view without building a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Recipes() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> recipes;
  return recipes;
}

}  // namespace

void TemplateRegistry::Register(Template recipe) {
  auto& recipes = Recipes();
  // Copied up front because recipe is moved from below.
  std::string name = recipe.name();
  auto it = recipes.find(name);
  // A known name is assigned into the existing Template object, so the map entry stays but its
  // former contents are gone. The same source replaces silently.
  if (it != recipes.end()) {
    if (it->second->source() != recipe.source()) {
      Log::Warning("TemplateRegistry: template \"" + name + "\" from " + it->second->source() + " is replaced by " +
                   recipe.source());
    }
    *it->second = std::move(recipe);
    return;
  }
  recipes.emplace(std::move(name), std::make_unique<Template>(std::move(recipe)));
}

void TemplateRegistry::Register(std::string name, Template::Builder build, nlohmann::json overrides) {
  Register(Template::FromBuilder(std::move(name), std::move(build), std::move(overrides)));
}

bool TemplateRegistry::RegisterFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error("TemplateRegistry: no template file " + file.string());
    return false;
  }
  Register(Template::FromFile(file.stem().string(), file));
  return true;
}

int TemplateRegistry::RegisterDirectory(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // The error_code forms keep the walk from throwing. A failed step ends it, yet the files
  // collected so far are still registered.
  for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  }
  if (ec) Log::Error("TemplateRegistry: cannot list " + folder.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the winner among equal names the same on every
  // run.
  std::sort(files.begin(), files.end());
  // Covers this call only: with a/door.json and b/door.json the first wins and counts once, while
  // a "door" registered earlier is replaced by Register.
  std::map<std::string, std::filesystem::path> taken;
  int count = 0;
  for (const auto& file : files) {
    std::string name = file.stem().string();
    if (auto it = taken.find(name); it != taken.end()) {
      Log::Warning("TemplateRegistry: " + file.string() + " has the same name as " + it->second.string() +
                   "; keeping the first");
      continue;
    }
    taken.emplace(name, file);
    Register(Template::FromFile(name, file));
    ++count;
  }
  return count;
}

const Template* TemplateRegistry::Find(std::string_view name) {
  auto& recipes = Recipes();
  auto it = recipes.find(name);
  return it == recipes.end() ? nullptr : it->second.get();
}

std::vector<std::string> TemplateRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, recipe] : Recipes()) names.push_back(name);
  return names;
}

void TemplateRegistry::Unregister(std::string_view name) {
  auto& recipes = Recipes();
  if (auto it = recipes.find(name); it != recipes.end()) recipes.erase(it);
}

void TemplateRegistry::Clear() { Recipes().clear(); }

bool TemplateRegistry::ValidateAll(LoadReport& report, const Inspector& inspect) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    report.Error("TemplateRegistry", "", "checking templates needs a running engine");
    return false;
  }
  // Errors already in the report are not held against the templates: 2 before and 2 after still
  // gives true.
  int before = report.errorCount();
  // Walks a copy of the names and dereferences Find's result directly, so inspect must not
  // unregister templates still to come.
  for (const std::string& name : Names()) {
    const Template* recipe = Find(name);
    // Built inside a construction scope and destroyed before it closes, so no component ever wakes.
    engine->world().BeginConstruction();
    GameObject* root = TemplateBuilder(report).Build(*recipe, nullptr);
    if (root && inspect) inspect(*recipe, *root);
    if (root) DestroyImmediate(root);
    // Also reached when Build returned null, so the scope is closed before the next template opens
    // its own.
    engine->world().EndConstruction();
  }
  return report.errorCount() == before;
}

}  // namespace engine
