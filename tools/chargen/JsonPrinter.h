#pragma once
// Prints generated JSON the way a person would lay it out: objects indented, short arrays of numbers on
// one line, numbers rounded to 1e-4, so the committed files stay readable and diff well.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace chargen {

class JsonPrinter {
 public:
  /// The text of `j`.
  static std::string Print(const nlohmann::json& j);
  /// Writes `header` (comment lines, may be empty) and `j` to `file`, making folders; false when it fails.
  static bool Write(const std::filesystem::path& file, const nlohmann::json& j, std::string_view header = {});

 private:
  static void Print(const nlohmann::json& j, int indent, std::string& out);
};

}  // namespace chargen
