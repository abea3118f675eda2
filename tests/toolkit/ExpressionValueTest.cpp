#include "toolkit/ExpressionValue.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorvinExtra {
namespace {

TEST(ExpressionValueTest, FormulasInXReadWithTheUsualPrecedence) {
  const struct {
    const char* formula;
    float x, value;
  } cases[] = {
      {"2*x^2 + 10", 3, 28},   {"(x + 1) * (x - 1)", 4, 15}, {"-x + 5", 2, 3},     {"2^3^2", 0, 512},
      {"10 / 4", 0, 2.5f},     {"x", -1.5f, -1.5f},           {" 7 ", 0, 7},        {"--x", 2, 2},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ExpressionValue::GetValue(c.formula, c.x), c.value) << c.formula;
}

TEST(ExpressionValueTest, WhatCannotBeReadGivesZero) {
  const std::string deep = std::string(100, '(') + "1" + std::string(100, ')');
  for (const std::string& bad : {std::string(""), std::string("2 +"), std::string("(x"), std::string("x)"),
                                 std::string("y + 1"), std::string("1 / 0"), std::string("2 ** 3"), deep}) {
    EXPECT_EQ(ExpressionValue::GetValue(bad, 2), 0.0f) << bad;
  }
  ExpressionValue v;
  EXPECT_EQ(v.GetValue(3), 0.0f) << "an absent formula";
  v.expression = "x * 3";
  EXPECT_FLOAT_EQ(v.GetValue(3), 9);
}

}  // namespace
}  // namespace QuorvinExtra
