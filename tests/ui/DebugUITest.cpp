// The testers' panel: the typed level number and showing or hiding the panel.

#include <gtest/gtest.h>

#include "tests/engine/core/CoreFixture.h"
#include "ui/DebugUI.h"
#include "ui/DebugUtils.h"

namespace {

TEST(DebugUILevelInput, TheTypedNumberIsOneBasedAndAnythingElsePlaysTheFirstLevel) {
  // A valid number loses one, so 5 gives index 4, and blanks around it are ignored, so 12 between
  // spaces gives 11. Zero, negatives, fractions, trailing letters, inner spaces, an empty field
  // and a number too large for an int fall back to index 0.
  const std::pair<const char*, int> cases[] = {{"5", 4},     {"1", 0},    {"0", 0},     {"", 0},
                                               {"abc", 0},   {"-3", 0},   {"12abc", 0}, {"1.5", 0},
                                               {" 12 ", 11}, {"12 3", 0}, {"   ", 0},   {"99999999999", 0}};
  for (const auto& [typed, index] : cases) EXPECT_EQ(DebugUI::LevelIndexFromInput(typed), index) << typed;
}

class DebugUtilsTest : public engine::test::CoreFixture {};

TEST_F(DebugUtilsTest, TogglingFlipsTheInactivePanelAndAForcedValueSetsIt) {
  QuorvinExtra::DebugUtils::ToggleDebugUI();  // no panel: nothing to do
  engine::GameObject* root = engine::GameObject::Create("Canvas");
  engine::GameObject* panel = engine::GameObject::Create("Debug", &root->transform());
  panel->AddComponent<DebugUI>();
  panel->SetActive(false);
  QuorvinExtra::DebugUtils::ToggleDebugUI();
  EXPECT_TRUE(panel->activeSelf()) << "found while inactive";
  // Forcing true on an open panel must leave it open, where a plain toggle would have closed it.
  QuorvinExtra::DebugUtils::ToggleDebugUI(true);
  EXPECT_TRUE(panel->activeSelf());
  QuorvinExtra::DebugUtils::ToggleDebugUI();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
