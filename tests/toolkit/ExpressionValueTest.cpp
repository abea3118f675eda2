/*
 * Checks the evaluator for formulas in x, first with valid input and then with input it must
 * refuse. A refused formula gives 0 and exactly one warning, which names the position and the
 * reason.
 */
#include "toolkit/ExpressionValue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/LogCapture.h"

namespace QuorvinExtra {
namespace {

// Powers group from the right: "2^3^2" is 2^9 = 512, where grouping from the left would give 64.
// Repeated signs are allowed, so "--x" is x.
TEST(ExpressionValueTest, FormulasInXReadWithTheUsualPrecedence) {
  const struct {
    const char* formula;
    float x, value;
  } cases[] = {
      {"2*x^2 + 10", 3, 28}, {"(x + 1) * (x - 1)", 4, 15}, {"-x + 5", 2, 3}, {"2^3^2", 0, 512},
      {"10 / 4", 0, 2.5f},   {"x", -1.5f, -1.5f},          {" 7 ", 0, 7},    {"--x", 2, 2},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ExpressionValue::GetValue(c.formula, c.x), c.value) << c.formula;
}

TEST(ExpressionValueTest, WhatCannotBeReadGivesZeroAndSaysWhereAndWhy) {
  // With 100 brackets the warning names character 65, so 64 levels are still accepted.
  const std::string deep = std::string(100, '(') + "1" + std::string(100, ')');
  const struct {
    std::string formula;
    // Positions count from 1, and a problem noticed at the end lies one past the last character:
    // "2 +" has three characters and reports 4.
    std::string warning;
  } cases[] = {
      {"2 +", "at character 4: the formula ends where a number, x or '(' should follow"},
      {"(x", "at character 3: a '(' is not closed"},
      {"x)", "at character 2: unexpected ')'"},
      {"y + 1", "at character 1: unexpected 'y'"},
      {"1 / 0", "at character 6: division by zero"},
      {"2 ** 3", "at character 4: unexpected '*'"},
      {deep, "at character 65: nested too deeply"},
      {"10^400", "at character 7: the result is not a finite number"},
  };
  for (const auto& c : cases) {
    // A new capture for each case keeps the count of one warning independent of earlier formulas.
    support::LogCapture log;
    EXPECT_EQ(ExpressionValue::GetValue(c.formula, 2), 0.0f) << c.formula;
    const auto warnings = log.Of(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.formula;
    EXPECT_EQ(warnings[0], "ExpressionValue: cannot read \"" + c.formula + "\" " + c.warning + "; using 0");
  }
  support::LogCapture quiet;
  EXPECT_EQ(ExpressionValue::GetValue("", 2), 0.0f);
  EXPECT_TRUE(quiet.Of(engine::LogLevel::Warning).empty()) << "an empty formula is simply 0";
  ExpressionValue v;
  EXPECT_EQ(v.GetValue(3), 0.0f) << "an absent formula";
  v.expression = "x * 3";
  EXPECT_FLOAT_EQ(v.GetValue(3), 9);
}

}  // namespace
}  // namespace QuorvinExtra
