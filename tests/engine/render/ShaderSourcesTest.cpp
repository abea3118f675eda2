/*
 * Checks two things a mesh shader depends on: the numbers that let it raise a value to a power
 * without calling pow, and the switches that pick a program variant. The first test feeds the
 * terms from RimPowerTerms into a CPU copy of the shader's arithmetic and compares the result with
 * std::pow. The second follows a variant from its flags to the defines in the finished source
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GlShaderSources.h"

namespace engine::test {
namespace {

// The mesh fragment program's RimPow on the CPU, term for term.
float RimPow(float y, const float bits[4], const float frac[2]) {
  // With t at 0 or 1 this picks one end exactly, which is why whole and half powers can be held to
  // 1e-5.
  auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
  const float y2 = y * y, y4 = y2 * y2;
  // Each bit at 1 multiplies in y, y^2, y^4 or y^8, and at 0 multiplies by 1. Bits {0, 1, 0, 0}
  // with frac {1, 0} give y^2 * sqrt(y), which is y^2.5.
  const float r = mix(1, y, bits[0]) * mix(1, y2, bits[1]) * mix(1, y4, bits[2]) * mix(1, y4 * y4, bits[3]);
  return r * mix(mix(1, std::sqrt(y), frac[0]), y, frac[1]);
}

TEST(ShaderSourcesTest, TheRimPowerIsExactForWholeAndHalfPowersAndCloseBetween) {
  struct Case {
    float power, tolerance;
  };
  // The assets use 2, 2.5 and 3 (the default); anything else in 0.5..15.5 comes out within a few percent.
  for (const Case c : {Case{0.5f, 1e-5f}, Case{1, 1e-5f}, Case{2, 1e-5f}, Case{2.5f, 1e-5f}, Case{3, 1e-5f},
                       Case{7.5f, 1e-5f}, Case{15, 1e-5f}, Case{2.25f, 0.04f}, Case{2.75f, 0.04f}, Case{3.9f, 0.04f}}) {
    float bits[4], frac[2];
    GlShaderSources::RimPowerTerms(c.power, bits, frac);
    for (const float y : {0.0f, 0.1f, 0.35f, 0.6f, 0.9f, 1.0f}) {
      EXPECT_NEAR(RimPow(y, bits, frac), std::pow(y, c.power), c.tolerance) << "y " << y << " power " << c.power;
    }
  }
  // Out of range powers are clamped, never read past the four bits.
  float bits[4], frac[2];
  // 15.5 is the ceiling: 1 + 2 + 4 + 8 from the bits and a half from frac.
  GlShaderSources::RimPowerTerms(40.0f, bits, frac);
  EXPECT_NEAR(RimPow(0.9f, bits, frac), std::pow(0.9f, 15.5f), 1e-5f);
  // The floor is 0.5, so 0.25 comes out as its square root, 0.5, and not as 1.
  GlShaderSources::RimPowerTerms(0.0f, bits, frac);
  EXPECT_NEAR(RimPow(0.25f, bits, frac), 0.5f, 1e-5f);
}

TEST(ShaderSourcesTest, AnUnlitMaterialHasNoRimAndEachTermHasItsOwnSwitch) {
  using S = GlShaderSources;
  EXPECT_EQ(S::MeshVariant(false, true, true), S::kMeshUnlit);
  EXPECT_EQ(S::MeshVariant(true, false, true), S::kMeshTextured | S::kMeshRim);
  EXPECT_EQ(S::MeshVariant(false, false, false), 0);
  const std::string text = S::WithPreamble("void main() {}\n", true, S::kMeshTextured | S::kMeshRim);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(text.rfind("#version 300 es\n", 0), 0u) << "the version line stays first";
  EXPECT_NE(text.find("#define BW_TEXTURED\n"), std::string::npos);
  EXPECT_NE(text.find("#define BW_RIM\n"), std::string::npos);
  EXPECT_EQ(text.find("BW_UNLIT"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
