/*
 * Checks that creating a renderer without usable GL entry points returns null and gives the reason
 * in the error string.
 */
#include <gtest/gtest.h>

#include "engine/render/GlApi.h"
#include "engine/render/GlRenderer.h"

namespace engine::test {
namespace {

void* NothingThere(const char*) { return nullptr; }

TEST(GlRenderer, WithoutEntryPointsCreationFailsWithTheReason) {
  std::string error;
  EXPECT_EQ(GlRenderer::Create(nullptr, true, &error), nullptr);
  EXPECT_NE(error.find("no GL loader"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(GlRenderer::Create(&NothingThere, false, &error), nullptr);
  // Both names must be listed: stopping at the first missing entry point would report only one.
  EXPECT_NE(error.find("glGetString"), std::string::npos) << error;
  EXPECT_NE(error.find("glDrawElementsInstanced"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
