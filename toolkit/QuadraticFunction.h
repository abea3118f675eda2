#pragma once
// f(x) = a x^2 + b x + c, with the coefficient or root that makes f vanish.

#include <string>

namespace QuorvinExtra {

struct QuadraticFunction {
  float a = 0, b = 0, c = 0;

  QuadraticFunction() = default;
  QuadraticFunction(float a_, float b_, float c_) : a(a_), b(b_), c(c_) {}

  /// a x^2 + b x + c.
  float Evaluate(float x) const { return a * x * x + b * x + c; }
  /// "f(x) = {a}x^2 + {b}x + {c}".
  std::string ToString() const;

  /// The a that makes f(x) = 0: -b/x - c/x^2 (NaN at x = 0).
  static float FindA(float b, float c, float x);
  /// The b that makes f(x) = 0: -a x - c/x (NaN at x = 0).
  static float FindB(float a, float c, float x);
  /// The c that makes f(x) = 0: -a x^2 - b x.
  static float FindC(float a, float b, float x);
  /// A root: -c/b when a = 0 (NaN when b = 0 too); otherwise NaN when b^2 - 4ac < 0, else (sqrt(b^2 - 4ac) - b) / 2a.
  static float FindX(float a, float b, float c);
};

}  // namespace QuorvinExtra
