#pragma once
// What check-assets looks for beyond files that load: a catalogue whose entries are playable levels, level
// maps that hold one LevelMap and nothing that starts levels itself, animators whose clips exist and a sound
// table whose sounds exist. Each problem goes into the report as an error naming its file.

#include <set>
#include <string>

#include "engine/assets/LoadReport.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

class AssetChecks {
 public:
  explicit AssetChecks(engine::LoadReport& report);

  /// The catalogue lists levels, and every entry is a level with a formation and a map template.
  void Catalogue();
  /// One built template (unwoken): its animators' clips, and the rules of a level map when a level uses it.
  void Template(const engine::Template& recipe, engine::GameObject& root);
  /// Every slot of the sound table names a sound file.
  void Sounds();

 private:
  void Entry(const std::string& list, const std::string& name);
  void Map(const engine::Template& recipe, engine::GameObject& root);
  void Animators(const engine::Template& recipe, engine::GameObject& root);

  engine::LoadReport& report_;
  std::string bookFile_;
  /// The map templates the catalogue's levels name.
  std::set<std::string> maps_;
};
