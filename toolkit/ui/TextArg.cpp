/*
 * Turns one held value into text. Format returns texts as they are, translates standard specifiers
 * such as N0 and custom patterns such as #,0 into a common NumberShape, and lets Shape do the
 * rounding, padding and grouping. Numbers without a usable specifier are printed plainly.
 */
#include "toolkit/ui/TextArg.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace QuorvinExtra {
namespace {

struct NumberShape {
  int decimals = 0;      // digits after the point, at most
  int minDecimals = 0;   // digits after the point that always show (trailing zeros kept)
  int minIntegers = 1;   // digits before the point, zero-padded
  bool grouped = false;  // thousands separated by ","
};

// Puts a comma wherever the count of digits left is a multiple of three: for "1234567" (n = 7)
// before i = 1 and i = 4, giving "1,234,567". Expects digits only, no sign.
std::string Group(const std::string& digits) {
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<size_t>(i)];
  }
  return out;
}

// Rounds half away from zero on the scaled integer, as the designers' tools do ("F0" of 2.5 is "3"),
// rather than printf's round-half-even on the binary value.
std::string Shape(double v, const NumberShape& s) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  double scale = std::pow(10.0, s.decimals);
  double scaled = std::round(std::fabs(v) * scale);
  std::string digits;
  // Below 9e15 a double holds whole numbers exactly and they fit int64_t; larger ones print
  // through a buffer with room for the 309 digits of the largest double.
  if (scaled < 9e15) {
    digits = std::to_string(static_cast<int64_t>(scaled));
  } else {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    digits = buf;
  }
  // Pads so that at least one digit stays before the point: 0.05 with 2 decimals scales to "5",
  // becomes "005" and splits into "0" and "05".
  if (static_cast<int>(digits.size()) <= s.decimals)
    digits.insert(0, static_cast<size_t>(s.decimals) + 1 - digits.size(), '0');
  std::string intPart = digits.substr(0, digits.size() - static_cast<size_t>(s.decimals));
  std::string frac = digits.substr(digits.size() - static_cast<size_t>(s.decimals));
  while (static_cast<int>(frac.size()) > s.minDecimals && frac.back() == '0') frac.pop_back();
  if (intPart == "0" && s.minIntegers == 0) intPart.clear();
  if (static_cast<int>(intPart.size()) < s.minIntegers)
    intPart.insert(0, static_cast<size_t>(s.minIntegers) - intPart.size(), '0');
  // Done after the zero padding, so padded digits are grouped too: 5 under "0,000" gives "0,005".
  if (s.grouped) intPart = Group(intPart);
  // A value that rounds to zero loses its sign: -0.4 with no decimals is "0", not "-0".
  bool zero = scaled == 0;
  std::string out = (v < 0 && !zero) ? "-" : "";
  out += intPart;
  if (!frac.empty()) out += "." + frac;
  return out;
}

std::string Shortest(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// A standard specifier: a letter and an optional digit count ("N0", "F2", "D3").
bool Standard(std::string_view pattern, char& letter, int& count, bool& hasCount) {
  if (pattern.empty() || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  hasCount = pattern.size() > 1;
  count = 0;
  for (char c : pattern.substr(1)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    count = count * 10 + (c - '0');
    // The cap keeps a long run of digits from overflowing count.
    if (count > 30) count = 30;
  }
  return true;
}

// A custom pattern: literal text around one run of 0, #, "," and ".".
std::string Custom(double v, std::string_view pattern) {
  size_t first = pattern.find_first_of("0#");
  if (first == std::string_view::npos) return std::string(pattern);
  size_t last = pattern.find_last_of("0#");
  std::string_view body = pattern.substr(first, last - first + 1);
  NumberShape s;
  s.minIntegers = 0;
  size_t point = body.find('.');
  std::string_view ints = body.substr(0, point);
  for (char c : ints) {
    if (c == '0') ++s.minIntegers;
    if (c == ',') s.grouped = true;
  }
  if (point != std::string_view::npos) {
    for (char c : body.substr(point + 1)) {
      if (c == '0') ++s.minDecimals, ++s.decimals;
      if (c == '#') ++s.decimals;
    }
  }
  std::string out = Shape(v, s);
  // A pattern without any 0 lets zero come out empty; 0 under "#" still shows "0".
  if (out.empty() || out == "-") out += "0";
  return std::string(pattern.substr(0, first)) + out + std::string(pattern.substr(last + 1));
}

}  // namespace

std::string TextArg::Format(std::string_view pattern) const {
  if (kind_ == Kind::None) return {};
  if (kind_ == Kind::Text) return text_;
  double value = kind_ == Kind::Integer ? static_cast<double>(integer_) : real_;
  // Printed from the 64-bit integer, not the double, so large values keep every digit.
  if (pattern.empty()) return kind_ == Kind::Integer ? std::to_string(integer_) : Shortest(real_);
  char letter = 0;
  int count = 0;
  bool hasCount = false;
  if (Standard(pattern, letter, count, hasCount)) {
    NumberShape s;
    switch (letter) {
      case 'N': s.grouped = true; [[fallthrough]];
      case 'F': s.decimals = s.minDecimals = hasCount ? count : 2; return Shape(value, s);
      case 'D':
        if (kind_ != Kind::Integer) break;  // whole numbers only, as elsewhere
        s.minIntegers = hasCount ? count : 1;
        return Shape(value, s);
      default: break;
    }
    // Reached by other letters and by D on a real number: the specifier is dropped and the plain
    // value shown.
    return kind_ == Kind::Integer ? std::to_string(integer_) : Shortest(real_);
  }
  return Custom(value, pattern);
}

}  // namespace QuorvinExtra
