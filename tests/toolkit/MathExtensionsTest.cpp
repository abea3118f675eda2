/*
 * Checks component-wise products and flattening, using mixed signs so that a wrong component
 * shows.
 */
#include <gtest/gtest.h>

#include "toolkit/MathExtensions.h"

namespace QuorvinExtra {
namespace {

using engine::Vec3;

TEST(MathExtensions, MultIsComponentWise) {
  EXPECT_EQ(MathExtensions::Mult(Vec3(1, -2, 3), Vec3(4, 5, -6)), Vec3(4, -10, -18));
  EXPECT_EQ(MathExtensions::Mult(Vec3(1, -2, 3), 0, 2, 0.5f), Vec3(0, -4, 1.5f));
}

TEST(MathExtensions, FlatDropsOnlyTheHeight) {
  EXPECT_EQ(MathExtensions::Flat(Vec3(1, -2, 3)), Vec3(1, 0, 3));
  // Also requires Flat to work in constant expressions; otherwise this file would not compile.
  static_assert(MathExtensions::Flat(Vec3(4, 5, 6)) == Vec3(4, 0, 6));
}

}  // namespace
}  // namespace QuorvinExtra
