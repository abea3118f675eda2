/*
 * Checks evaluation, printing and the solvers of a quadratic a, b, c. FindX returns a root, while
 * FindA, FindB and FindC return the coefficient that makes a given x a root; NaN marks the cases
 * without an answer.
 */
#include "toolkit/QuadraticFunction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace QuorvinExtra {
namespace {

TEST(QuadraticFunctionTest, EvaluatesPrintsAndFindsWhatMakesItVanish) {
  const QuadraticFunction f(1, -3, 2);  // (x - 1)(x - 2)
  EXPECT_FLOAT_EQ(f.Evaluate(3), 2);
  EXPECT_EQ(f.ToString(), "f(x) = 1x^2 + -3x + 2");
  EXPECT_FLOAT_EQ(QuadraticFunction::FindX(1, -3, 2), 2) << "the larger root";
  EXPECT_FLOAT_EQ(QuadraticFunction::FindX(0, 2, -4), 2) << "a line";
  EXPECT_TRUE(std::isnan(QuadraticFunction::FindX(0, 0, 1)));
  EXPECT_TRUE(std::isnan(QuadraticFunction::FindX(1, 0, 1))) << "no real root";
  // Puts the solved coefficient back into the function, which must then vanish at x. For x = 2,
  // FindA gives -(-3 * 2 + 2) / 4 = 1.
  for (const float x : {0.5f, 2.0f, -3.0f}) {
    EXPECT_NEAR(QuadraticFunction(QuadraticFunction::FindA(-3, 2, x), -3, 2).Evaluate(x), 0, 1e-4f);
    EXPECT_NEAR(QuadraticFunction(1, QuadraticFunction::FindB(1, 2, x), 2).Evaluate(x), 0, 1e-4f);
    EXPECT_NEAR(QuadraticFunction(1, -3, QuadraticFunction::FindC(1, -3, x)).Evaluate(x), 0, 1e-4f);
  }
  // At x = 0 the a and b terms drop out and c = 1 remains, so no coefficient can help.
  EXPECT_TRUE(std::isnan(QuadraticFunction::FindA(1, 1, 0)));
  EXPECT_TRUE(std::isnan(QuadraticFunction::FindB(1, 1, 0)));
}

}  // namespace
}  // namespace QuorvinExtra
