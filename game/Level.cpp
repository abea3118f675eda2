/*
 * Works out how a formation's slots split between the player and the start, and finds a map's
 * theme from its template data. The counts build on one another from maxStackCount, so a missing
 * formation affects all three.
 */
#include "game/Level.h"

#include "engine/assets/LoadReport.h"
#include "engine/assets/TemplateRegistry.h"

void Level::Describe(engine::FieldList<Level>& f) {
  f.Add("guid", &Level::guid)
      .Add("map", &Level::map)
      .Add("quest", &Level::quest)
      .Add("stackConfigItem", &Level::stackConfigItem)
      .Add("stackRequire", &Level::stackRequire)
      .Add("spinPower", &Level::spinPower)
      .Add("straightDamp", &Level::straightDamp);
}

int Level::maxStackCount() const {
  const StackConfigItem* stack = stackConfigItem.Get();
  return stack ? stack->Count() : 0;
}

int Level::requireStackCount() const {
  int n = maxStackCount();
  if (stackRequire < 1) return 1;
  return stackRequire > n ? n : stackRequire;
}

// With 5 slots and 3 required, 2 stand from the start. The floor at 0 covers a level without
// slots, where requireStackCount can still be 1.
int Level::freeStackCount() const { return std::max(0, maxStackCount() - requireStackCount()); }

std::optional<MapTheme> Level::Theme() const {
  if (map.empty()) return std::nullopt;
  const engine::Template* t = engine::TemplateRegistry::Find(map);
  if (!t) return std::nullopt;
  engine::LoadReport report;
  const nlohmann::json* root = t->Json(report);
  if (!root || !root->is_object() || !root->contains("components")) return std::nullopt;
  // The theme is a designer field of the map's LevelMap component: read it without building the map.
  for (const auto& c : (*root)["components"]) {
    if (!c.is_object() || c.value("type", "") != "LevelMap") continue;
    // A map that leaves the theme out counts as RunTrack, whereas one without a LevelMap component
    // has no theme.
    if (!c.contains("theme")) return MapTheme::RunTrack;
    const auto& theme = c["theme"];
    if (theme.is_string()) return engine::EnumFromName<MapTheme>(theme.get<std::string>());
    if (theme.is_number_integer()) return static_cast<MapTheme>(theme.get<int>());
  }
  return std::nullopt;
}
