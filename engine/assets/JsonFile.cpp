/*
 * Turns a data file or a piece of text into a JSON document, sending problems to a LoadReport and
 * leaving the document empty on failure. Load checks that the file exists and fits the size limit
 * before reading it whole, then hands the text to Parse. Parse enforces the nesting limit and
 * turns parser exceptions into messages with a line and column.
 */
#include "engine/assets/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5: <detail>".
// Designers need the detail and the place; we print the place ourselves.
std::string ParseDetail(const std::string& what) {
  size_t column = what.find("column ");
  // Starts at "column " so that the colon after the position is the one found: "column 5: syntax
  // error" gives "syntax error". Without a column the first ": " counts, and without that the
  // whole message is kept.
  size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

JsonFile::Result JsonFile::Load(const std::filesystem::path& file, LoadReport& report, bool missingIsError) {
  Result result;
  std::error_code ec;
  // With an error_code this returns false instead of throwing; a directory counts as not found
  // too.
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (missingIsError) report.Error(file.string(), "", "file not found");
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxBytes) {
    report.Error(file.string(), "",
                 "the file is " + std::to_string(size) + " bytes, more than a data file may be (" +
                     std::to_string(kMaxBytes) + "); not read");
    return result;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    report.Error(file.string(), "", "cannot open the file for reading");
    return result;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    report.Error(file.string(), "", "reading the file failed");
    return result;
  }
  // Set before parsing, so found with an empty json means the file was read but its content was
  // rejected.
  result.found = true;
  result.json = Parse(text, file.string(), report);
  return result;
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, const std::string& file, LoadReport& report) {
  try {
    // Values past the depth are dropped as they are read, so the document never grows deeper than the limit.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                    nlohmann::json&) {
      const bool opens =
          event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
      // The outermost container arrives with depth 0, so 128 nested containers pass and the 129th,
      // at depth 128, sets the flag.
      if (opens && depth >= kMaxDepth) tooDeep = true;
      return !tooDeep;
    };
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), limitDepth, true, true);
    // Must come before the return: the parse succeeds even though values were dropped, so doc
    // would be incomplete.
    if (tooDeep) {
      report.Error(file, "",
                   "nested deeper than " + std::to_string(kMaxDepth) + " levels of objects and arrays; not read");
      return std::nullopt;
    }
    return doc;
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is 1-based and points at the character the parser choked on.
    size_t byte = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    size_t column = byte - lineStart + 1;
    report.Error(file, "",
                 "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
                     std::to_string(byte) + "): " + ParseDetail(e.what()));
  } catch (const std::exception& e) {
    report.Error(file, "", std::string("cannot parse the file: ") + e.what());
  }
  return std::nullopt;
}

}  // namespace engine
