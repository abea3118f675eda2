/*
 * Computes a level-dependent value and renders the same settings as readable text. GetValue
 * applies the growth rule and passes the result through ClampValue; GetFormula mirrors both
 * switches, so a new growth or clamp type must be added in both places.
 */
#include "toolkit/IncrementValue.h"

#include <charconv>
#include <cmath>

namespace QuorvinExtra {

std::string DefaultFloatText(float v) {
  // Shortest text that reads back as the same float: what a designer typed, not 2.50000001.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

float IncrementValue::GetValue(int incre) const {
  const float x = static_cast<float>(incre);
  float v = 0;
  switch (type) {
    case Type::Add: v = start + delta * x; break;
    // With start 10, delta 2 and incre 3 this is 10 * 2^3 = 80.
    case Type::Mult: v = start * std::pow(delta, x); break;
    // Here delta scales the exponent: start 2, delta 0.5 and incre 4 give 2^2 = 4.
    case Type::Pow: v = std::pow(start, delta * x); break;
  }
  return ClampValue(v);
}

// Min() and Max() order the ends, so a range typed backwards still clamps properly. With the
// defaults, Both and 0 to 0, a finite value comes out as 0.
float IncrementValue::ClampValue(float val) const {
  const float lo = range.Min();
  const float hi = range.Max();
  switch (clampType) {
    case ClampType::Min: return std::max(val, lo);
    case ClampType::Max: return std::min(val, hi);
    case ClampType::Both: return val < lo ? lo : (val > hi ? hi : val);
    case ClampType::None: return val;
  }
  return val;
}

std::string IncrementValue::GetFormula() const {
  const std::string f = "f(x)";
  std::string op, rest;
  switch (type) {
    case Type::Add:
      // The sign moves into the operator and the number is printed without it: delta -2 reads "-
      // 2*x".
      op = delta > 0 ? "+" : "-";
      rest = DefaultFloatText(std::fabs(delta)) + "*x";
      break;
    case Type::Mult:
      op = "*";
      rest = DefaultFloatText(delta) + "^x";
      break;
    case Type::Pow:
      op = "^";
      rest = "(" + DefaultFloatText(delta) + "*x)";
      break;
  }
  std::string clamp;
  const std::string lo = DefaultFloatText(range.Min());
  const std::string hi = DefaultFloatText(range.Max());
  switch (clampType) {
    case ClampType::None: break;
    case ClampType::Min: clamp = " , " + lo + " <= " + f; break;
    case ClampType::Max: clamp = " , " + f + " <= " + hi; break;
    case ClampType::Both: clamp = " , " + lo + " <= " + f + " <= " + hi; break;
  }
  // The clamp part starts with its own " , ", so it follows the growth term directly.
  return f + " = " + DefaultFloatText(start) + " " + op + " " + rest + (clamp.empty() ? " " : clamp);
}

}  // namespace QuorvinExtra
