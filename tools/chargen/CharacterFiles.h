#pragma once
// The files chargen writes, as JSON values: the character template (the built tree through the engine's
// TreeWriter, so it names exactly the registered fields) and the clips. Tests compare the committed files
// with these, so a table edited without running chargen again shows up at once.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadReport.h"

namespace chargen {

class CharacterFiles {
 public:
  /// One file: where it goes below the assets folder, its header comment and its content.
  struct File {
    std::filesystem::path relativePath;
    std::string header;
    nlohmann::json content;
  };

  /// The template of a freshly built character (components the registry does not know are reported).
  static nlohmann::json Template(engine::LoadReport& report);
  /// The clip files.
  static std::vector<File> Clips();
  /// The template file.
  static File TemplateFile(engine::LoadReport& report);
  /// Writes the clips, then the template (whose Animator then finds them), below `assetsFolder`; the
  /// number of files that could not be written.
  static int WriteAll(const std::filesystem::path& assetsFolder, engine::LoadReport& report);

 private:
  // A fresh object already has these, so leaving them out keeps the template about what is special.
  static void DropObjectDefaults(nlohmann::json& node);
  static bool Write(const std::filesystem::path& assetsFolder, const File& f, engine::LoadReport& report);
};

}  // namespace chargen
