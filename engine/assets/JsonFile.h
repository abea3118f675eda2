#pragma once
// Reads a designer JSON file. Comments (// and /* */) are allowed, since designers annotate their data.
// A missing file, bad syntax, a file past kMaxBytes or nesting past kMaxDepth is reported (with line and
// column where there is one) instead of thrown: a damaged or hostile file must not exhaust the memory or the
// stack of the builders that walk the document.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/LoadReport.h"

namespace engine {

class JsonFile {
 public:
  /// The deepest nesting of objects and arrays a data file may have (the deepest shipped file uses about 20).
  static constexpr int kMaxDepth = 128;
  /// The largest data file read (bytes).
  static constexpr std::uintmax_t kMaxBytes = 64u << 20;

  /// What reading a file gave.
  struct Result {
    /// False when the file does not exist or cannot be read.
    bool found = false;
    /// The document; empty when the file is missing or its syntax is bad.
    std::optional<nlohmann::json> json;
  };

  /// Reads and parses `file`. A missing file is an error unless `missingIsError` is false.
  static Result Load(const std::filesystem::path& file, LoadReport& report, bool missingIsError = true);
  /// Parses text; `file` names it in messages. Empty on bad syntax.
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, LoadReport& report);
};

}  // namespace engine
