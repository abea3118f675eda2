#pragma once
// The cosmetics as tables: every outfit (which parts of her body it recolours, in which pattern) and every
// hat (the primitives it is built of), with the level that unlocks it and its price. Prices rise with the
// unlock level; a few items are unlocked only by a rewarded ad. contentgen turns the tables into the
// catalogue file and the hat templates.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace contentgen {

class ContentTables {
 public:
  /// The catalogue (the data of assets/data/ContentManager.json).
  static nlohmann::json Catalogue();
  /// Every hat template: its name and the template's JSON (assets/templates/hats/<name>.json).
  struct HatTemplate {
    std::string name;
    nlohmann::json json;
  };
  static std::vector<HatTemplate> Hats();
};

}  // namespace contentgen
