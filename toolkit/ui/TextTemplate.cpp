/*
 * Expands a template in one left-to-right scan: literal characters are copied, doubled braces
 * collapse to one, and a placeholder is read as number, optional width, optional format, in that
 * order. For example, "{0:N0} coins" with 1500 gives "1,500 coins". An error discards the partial
 * output and returns the whole template.
 */
#include "toolkit/ui/TextTemplate.h"

#include <cctype>

#include "engine/core/Log.h"

namespace QuorvinExtra {
namespace {

// Reads digits from i and leaves i on the first character after them. False when there are none or
// the value passes 1000000, a limit that also keeps out from overflowing.
bool ReadInt(std::string_view s, size_t& i, int& out) {
  size_t start = i;
  out = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    out = out * 10 + (s[i] - '0');
    if (out > 1000000) return false;
    ++i;
  }
  return i > start;
}

}  // namespace

std::string TextTemplate::Format(std::string_view pattern, const std::vector<TextArg>& args) {
  std::string out;
  auto fail = [&](std::string_view why) {
    engine::Log::Warning("Text template '" + std::string(pattern) + "': " + std::string(why) +
                         "; the template is shown as written");
    return std::string(pattern);
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return fail("a lone '}' (write '}}' for a brace)");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t j = i + 1;
    int index = 0;
    if (!ReadInt(pattern, j, index)) return fail("a placeholder without an argument number");
    int width = 0;
    bool left = false;
    if (j < pattern.size() && pattern[j] == ',') {
      ++j;
      if (j < pattern.size() && pattern[j] == '-') left = true, ++j;
      if (!ReadInt(pattern, j, width)) return fail("a placeholder with a bad width");
    }
    std::string_view format;
    if (j < pattern.size() && pattern[j] == ':') {
      size_t close = pattern.find('}', j);
      if (close == std::string_view::npos) return fail("an unclosed placeholder");
      format = pattern.substr(j + 1, close - j - 1);
      j = close;
    }
    if (j >= pattern.size() || pattern[j] != '}') return fail("an unclosed placeholder");
    // ReadInt takes no sign, so index is never negative and only the upper bound needs a check.
    if (index >= static_cast<int>(args.size())) {
      return fail("placeholder {" + std::to_string(index) + "} but only " + std::to_string(args.size()) +
                  " value(s) given");
    }
    std::string value = args[static_cast<size_t>(index)].Format(format);
    // Width counts bytes; the templates pad digits, which are single bytes.
    if (static_cast<int>(value.size()) < width) {
      // 42 in width 6 gets 4 spaces: in front, or behind when the width was written as -6.
      std::string pad(static_cast<size_t>(width) - value.size(), ' ');
      value = left ? value + pad : pad + value;
    }
    out += value;
    // Leaves i on the closing brace; the loop's ++i steps past it.
    i = j;
  }
  return out;
}

}  // namespace QuorvinExtra
