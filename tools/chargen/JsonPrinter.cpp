/*
 * Turns a JSON value into indented text by recursion. Small flat values go to Inline and stay on
 * one line, while larger ones get a line for each member or item. Both routes take their keys from
 * OrderedKeys, so an object's order does not depend on its layout. Write puts the header in front
 * of that text and reports whether the file took it.
 */
#include "tools/chargen/JsonPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace chargen {
namespace {

// Keys in the order a reader looks for them: what a thing is first, its contents last.
int KeyRank(const std::string& key) {
  // These keys rank -100 to -93, the kLast keys 100 to 102, and the rest 0 in between.
  static const char* const kFirst[] = {"name", "type", "clip", "path", "length", "loop", "frameRate", "time"};
  static const char* const kLast[] = {"components", "children", "curves"};
  for (size_t i = 0; i < std::size(kFirst); ++i) {
    if (key == kFirst[i]) return static_cast<int>(i) - 100;
  }
  for (size_t i = 0; i < std::size(kLast); ++i) {
    if (key == kLast[i]) return 100 + static_cast<int>(i);
  }
  return 0;
}

std::vector<std::string> OrderedKeys(const nlohmann::json& j) {
  std::vector<std::string> keys;
  for (const auto& [key, v] : j.items()) keys.push_back(key);
  // Stable, so keys of equal rank keep the order in which items() gives them.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const std::string& a, const std::string& b) { return KeyRank(a) < KeyRank(b); });
  return keys;
}

// Flat means at most four entries: [1, 2, 3] is flat, while five numbers, or an array holding an
// array, are not.
bool IsFlat(const nlohmann::json& j) {
  if (j.is_object()) {
    // Small records of plain values ({"time": 0, "value": [...]}, {"limit": 30}) read best on one line.
    if (j.size() > 4) return false;
    for (const auto& [key, v] : j.items()) {
      if (v.is_object() || (v.is_array() && !IsFlat(v))) return false;
    }
    return true;
  }
  if (!j.is_array() || j.size() > 4) return false;
  for (const auto& v : j) {
    if (v.is_structured()) return false;
  }
  return true;
}

// Fixed four decimals, then trimmed: 0.30000001 becomes "0.3000" and then "0.3".
std::string Number(double v) {
  char buf[32];
  if (std::abs(v) >= 1e6) {
    // Large values are caps such as "no limit" (the largest float): keep every digit so they read back exact.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
  }
  double r = std::round(v * 1e4) / 1e4;
  if (r == 0) r = 0;  // no "-0"
  std::snprintf(buf, sizeof buf, "%.4f", r);
  std::string s = buf;
  // Trimming stops at the decimal point, so 100 goes from "100.0000" to "100." to "100" and keeps
  // its own zeros.
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Scalar(const nlohmann::json& j) {
  // Integers skip the rounding and go through dump(), which also quotes and escapes strings.
  if (j.is_number_float()) return Number(j.get<double>());
  return j.dump();
}

void Inline(const nlohmann::json& j, std::string& out) {
  if (j.is_array()) {
    out += '[';
    for (size_t i = 0; i < j.size(); ++i) {
      if (i) out += ", ";
      Inline(j[i], out);
    }
    out += ']';
  } else if (j.is_object()) {
    out += '{';
    bool first = true;
    for (const std::string& key : OrderedKeys(j)) {
      if (!first) out += ", ";
      first = false;
      // Wrapping the key in a json value lets dump() add the quotes and escapes.
      out += nlohmann::json(key).dump() + ": ";
      Inline(j.at(key), out);
    }
    out += '}';
  } else {
    out += Scalar(j);
  }
}

}  // namespace

std::string JsonPrinter::Print(const nlohmann::json& j) {
  std::string out;
  Print(j, 0, out);
  out += '\n';
  return out;
}

void JsonPrinter::Print(const nlohmann::json& j, int indent, std::string& out) {
  if (!j.is_structured() || IsFlat(j) || j.empty()) {
    Inline(j, out);
    return;
  }
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  if (object) {
    const std::vector<std::string> keys = OrderedKeys(j);
    for (size_t i = 0; i < keys.size(); ++i) {
      out += pad + nlohmann::json(keys[i]).dump() + ": ";
      Print(j.at(keys[i]), indent + 2, out);
      // JSON allows no comma after the last member.
      out += i + 1 < keys.size() ? ",\n" : "\n";
    }
  } else {
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Print(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
  }
  // The caller has already padded the opening bracket's line, so only the closing one is indented
  // here.
  out += std::string(static_cast<size_t>(indent), ' ') + (object ? "}" : "]");
}

bool JsonPrinter::Write(const std::filesystem::path& file, const nlohmann::json& j, std::string_view header) {
  std::error_code ec;
  // A folder that cannot be made is not reported here; opening the file then fails and gives
  // false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Binary mode keeps "\n" as it is on Windows, so the bytes are the same on each platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << header << Print(j);
  // Closing flushes the buffer, so a write that fails this late still shows in the stream's state.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace chargen
