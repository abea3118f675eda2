#pragma once
// The templates of the process, by name. C++ recipes register at boot; JSON recipes register by file or by
// folder (assets/levels/, assets/characters/, assets/ui/...), named after the file, and are read on first use.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadReport.h"
#include "engine/assets/Template.h"

namespace engine {

class GameObject;

class TemplateRegistry {
 public:
  /// Adds a recipe, replacing one of the same name (with a warning when the source differs). Pointers
  /// from Find to a replaced recipe become invalid.
  static void Register(Template recipe);
  /// Adds a C++ recipe, optionally followed by a JSON node of overrides.
  static void Register(std::string name, Template::Builder build, nlohmann::json overrides = nullptr);
  /// Adds the JSON file `file` under its file name without ".json". False (logged) when it does not exist.
  static bool RegisterFile(const std::filesystem::path& file);
  /// Adds every *.json file below `folder` (sub-folders included) by file name; returns how many.
  /// Two files with the same name: the first in path order wins, with a warning.
  static int RegisterDirectory(const std::filesystem::path& folder);

  /// The recipe called `name`, or null.
  static const Template* Find(std::string_view name);
  /// The registered names, sorted.
  static std::vector<std::string> Names();
  /// Forgets one recipe.
  static void Unregister(std::string_view name);
  /// Forgets every recipe (tests).
  static void Clear();

  /// Looks at one built copy before it is thrown away (a check of what the copy holds).
  using Inspector = std::function<void(const Template& recipe, GameObject& root)>;
  /// Builds every template once, unwoken, and throws the copies away, collecting every problem (the asset
  /// checker); `inspect` (when given) sees each copy first. Needs a current Engine. True when no errors
  /// were found.
  static bool ValidateAll(LoadReport& report, const Inspector& inspect = {});
};

}  // namespace engine
