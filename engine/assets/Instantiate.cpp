/*
 * Turns a template name, a recipe or a live object into a new object tree. The overloads all end
 * in the one taking a recipe and a report, which alone opens the construction scope and runs
 * TemplateBuilder. The name overload looks its recipe up first, while the copy overload writes the
 * live tree to JSON and builds from that. Overloads without a report parameter use a local one
 * that is gone when they return.
 */
#include "engine/assets/Instantiate.h"

#include <exception>
#include <string>

#include "engine/assets/NameSuggestion.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/assets/TreeWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
  LoadReport report;
  return Instantiate(templateName, parent, report);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent, LoadReport& report) {
  const Template* recipe = TemplateRegistry::Find(templateName);
  if (!recipe) {
    std::string name(templateName);
    report.Error("Instantiate", "",
                 "unknown template \"" + name + "\"" + NameSuggestion::Hint(name, TemplateRegistry::Names()) +
                     "; nothing built");
    return nullptr;
  }
  return Instantiate(*recipe, parent, report);
}

GameObject* Instantiate(const Template& recipe, Transform* parent) {
  LoadReport report;
  return Instantiate(recipe, parent, report);
}

GameObject* Instantiate(const Template& recipe, Transform* parent, LoadReport& report) {
  World& world = Engine::Current().world();
  world.BeginConstruction();
  // Stays null when Build throws, because the assignment never happens.
  GameObject* root = nullptr;
  try {
    root = TemplateBuilder(report).Build(recipe, parent);
  } catch (const std::exception& e) {
    // Only a C++ builder can get here (bad data is reported, not thrown); keep the scope balanced anyway.
    report.Error(recipe.source(), "", std::string("building the template failed: ") + e.what());
  }
  world.EndConstruction();
  return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  LoadReport report;
  if (!original || !original->IsAlive()) {
    report.Error("Instantiate", "", "the object to copy is null or destroyed; nothing built");
    return nullptr;
  }
  // Writing and building share one report, and the recipe is a local that outlives the build call
  // using it.
  Template copy = Template::FromJson(original->name(), TreeWriter::ToJson(*original, report),
                                     "copy of \"" + original->name() + "\"");
  return Instantiate(copy, parent, report);
}

}  // namespace engine
