#pragma once
// A designer's formula in x ("2*x^2 + 10"): numbers, x, + - * / ^ and parentheses, unary minus. A formula
// that is empty gives 0; one that cannot be read gives 0 with a warning naming the character and the reason.

#include <string>

#include "engine/assets/FieldList.h"

namespace QuorvinExtra {

struct ExpressionValue {
  /// The formula.
  std::string expression;

  /// The formula's value at x; 0 when it is empty or cannot be read.
  float GetValue(float x) const { return GetValue(expression, x); }
  /// The value of `expression` at x; 0 when it is empty or cannot be read.
  static float GetValue(const std::string& expression, float x);

  /// Data key: expression.
  static void Describe(engine::FieldList<ExpressionValue>& f) { f.Add("expression", &ExpressionValue::expression); }
};

}  // namespace QuorvinExtra
