/*
 * Scans tagged text from left to right and cuts it into runs that share one style. Parse offers
 * each complete bracketed span to ApplyTag on a copy of the current style. If the tag is accepted,
 * the pending text goes out through Append under the old style and the copy takes over; if not,
 * the span stays in the pending text. Strip goes through Parse too, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/ui/HexColor.h"

namespace engine {
namespace {

// What is open at one point of the text. Sizes and colours are separate stacks whose last entry is
// in force, and bold and italic are depths, so tags may close in crossing order without disturbing
// each other.
struct Style {
  std::vector<float> sizes;
  std::vector<Color> colors;
  int bold = 0;
  int italic = 0;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes one matching pair of quotes; a lone or mismatched quote stays and makes the size parse
// fail.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

bool ParseSize(std::string_view v, float& out) {
  v = Unquote(v);
  // "24px" becomes "24". A bare "px" is too short to be cut and fails as a number below.
  if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
  if (v.empty()) return false;
  float value = 0;
  auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), value);
  // The whole value must be consumed, so "12abc" is rejected rather than read as 12.
  if (err != std::errc() || end != v.data() + v.size()) return false;
  // Written as a negated comparison so that NaN fails as well as zero and negatives.
  if (!(value > 0) || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Applies a tag's body (between '<' and '>') to the style; false when it is not a tag we take.
bool ApplyTag(std::string_view body, Style& style) {
  if (body.empty()) return false;
  bool closing = body.front() == '/';
  if (closing) body.remove_prefix(1);
  std::string_view name = body, value;
  if (size_t eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  std::string key = Lower(name);
  if (closing) {
    if (!value.empty()) return false;
    // Closing what is not open is harmless: swallow it rather than show markup to the player.
    if (key == "size") {
      if (!style.sizes.empty()) style.sizes.pop_back();
    } else if (key == "color" || key == "colour") {
      if (!style.colors.empty()) style.colors.pop_back();
    } else if (key == "b") {
      style.bold = std::max(0, style.bold - 1);
    } else if (key == "i") {
      style.italic = std::max(0, style.italic - 1);
    } else {
      return false;
    }
    return true;
  }
  if (key == "size") {
    float size = 0;
    if (!ParseSize(value, size)) return false;
    style.sizes.push_back(size);
    return true;
  }
  if (key == "color" || key == "colour") {
    Color c;
    if (!ParseHexColor(Unquote(value), c)) return false;
    style.colors.push_back(c);
    return true;
  }
  if ((key == "b" || key == "i") && value.empty()) {
    (key == "b" ? style.bold : style.italic)++;
    return true;
  }
  return false;
}

void Append(std::vector<RichTextRun>& runs, const Style& style, std::string_view text) {
  if (text.empty()) return;
  std::optional<float> size;
  std::optional<Color> color;
  if (!style.sizes.empty()) size = style.sizes.back();
  if (!style.colors.empty()) color = style.colors.back();
  bool bold = style.bold > 0, italic = style.italic > 0;
  // Compares the effective style, not the nesting, so a tag that changes nothing, such as a colour
  // repeated inside itself, does not split the run.
  if (!runs.empty()) {
    RichTextRun& last = runs.back();
    if (last.size == size && last.color == color && last.bold == bold && last.italic == italic) {
      last.text.append(text);
      return;
    }
  }
  runs.push_back({std::string(text), size, color, bold, italic});
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
  std::vector<RichTextRun> runs;
  Style style;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    size_t close = text.find('>', i + 1);
    size_t nextOpen = text.find('<', i + 1);
    // In "a < b <i>" the first bracket meets another '<' before any '>', so it is plain text and
    // the scan goes on to the real tag.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      ++i;  // a lone '<' is just a character
      continue;
    }
    Style trial = style;
    if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
      Append(runs, style, text.substr(start, i - start));
      style = std::move(trial);
      // The start of the pending text moves past the tag only here; a rejected tag advances i
      // alone and so remains part of the text.
      start = i = close + 1;
    } else {
      i = close + 1;  // unknown tag: stays in the text
    }
  }
  // The tail after the last tag; tags still open at the end apply to it.
  Append(runs, style, text.substr(start));
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const RichTextRun& run : Parse(text)) out += run.text;
  return out;
}

}  // namespace engine
