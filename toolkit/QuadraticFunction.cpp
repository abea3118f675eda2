/*
 * Prints a quadratic and solves f(x) = 0 for one unknown given the others, with NaN as the "no
 * answer" result that callers must test for.
 */
#include "toolkit/QuadraticFunction.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace QuorvinExtra {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

std::string Text(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

// Signs are not folded: 1, -3, 2 prints "f(x) = 1x^2 + -3x + 2".
std::string QuadraticFunction::ToString() const { return "f(x) = " + Text(a) + "x^2 + " + Text(b) + "x + " + Text(c); }

float QuadraticFunction::FindA(float b, float c, float x) { return x == 0 ? kNaN : -b / x - c / (x * x); }

float QuadraticFunction::FindB(float a, float c, float x) { return x == 0 ? kNaN : -a * x - c / x; }

float QuadraticFunction::FindC(float a, float b, float x) { return -a * x * x - b * x; }

float QuadraticFunction::FindX(float a, float b, float c) {
  if (a == 0) return b == 0 ? kNaN : -c / b;
  const float d = b * b - 4 * a * c;
  // Adding the square root picks the larger root for positive a, the smaller for negative a: 1,
  // -3, 2 gives (1 + 3) / 2 = 2.
  return d < 0 ? kNaN : (std::sqrt(d) - b) / (2 * a);
}

}  // namespace QuorvinExtra
