#include "engine/ui/HexColor.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseName(std::string_view text, Color& out) {
  struct Named {
    std::string_view name;
    Color color;
  };
  // The names rich text commonly uses; anything fancier is written in hex.
  static const Named kNamed[] = {
      {"white", Color::White()}, {"black", Color::Black()},     {"red", Color::Red()},
      {"green", Color::Green()}, {"blue", Color::Blue()},       {"yellow", Color::Yellow()},
      {"cyan", Color::Cyan()},   {"magenta", Color::Magenta()}, {"grey", Color::Gray()},
      {"gray", Color::Gray()},   {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
      {"clear", Color::Clear()},
  };
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& n : kNamed) {
    if (n.name == lower) {
      out = n.color;
      return true;
    }
  }
  return false;
}

}  // namespace

bool ParseHexColor(std::string_view text, Color& out) {
  if (text.empty()) return false;
  if (text[0] != '#') return ParseName(text, out);
  std::string_view hex = text.substr(1);
  int digits[8];
  for (size_t i = 0; i < hex.size() && i < 8; ++i) {
    digits[i] = HexDigit(hex[i]);
    if (digits[i] < 0) return false;
  }
  auto byte = [&](int i) { return static_cast<float>(digits[i] * 16 + digits[i + 1]) / 255.0f; };
  auto nibble = [&](int i) { return static_cast<float>(digits[i] * 17) / 255.0f; };
  switch (hex.size()) {
    case 3: out = {nibble(0), nibble(1), nibble(2), 1}; return true;
    case 6: out = {byte(0), byte(2), byte(4), 1}; return true;
    case 8: out = {byte(0), byte(2), byte(4), byte(6)}; return true;
    default: return false;
  }
}

}  // namespace engine
