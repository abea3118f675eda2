// The coin corner: the balance shown at once, and gains counted to at a steady pace within a time cap.

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/CoinCorner.h"

namespace {

using engine::GameObject;
using QuorvinExtra::CoinCorner;

// Builds a corner with a text below it whose template is the bare number, so that the tests can
// read the shown amount back as plain digits.
class CoinCornerTest : public engine::test::UiFixture {
 protected:
  CoinCornerTest() {
    engine::Canvas* canvas = MakeCanvas();
    GameObject* g = GameObject::Create("CoinCorner", &canvas->transform());
    GameObject* count = GameObject::Create("Count", &g->transform());
    text = count->AddComponent<engine::Text>();
    count->AddComponent<QuorvinExtra::TextSetter>()->replaceTemplate = "{0}";
    // Added last, as a layout wakes it: once its parts exist.
    corner = g->AddComponent<CoinCorner>();
    Step(1);
  }
  // Steps whole frames for `seconds` of game time.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  CoinCorner* corner = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CoinCornerTest, AResetShowsTheValueAtOnceAndStopsACount) {
  corner->ResetValue(120);
  EXPECT_EQ(text->text, "120");
  EXPECT_FALSE(corner->IsRunning());
  // Gives the next reset a running count to stop. Ten coins at 20 a second would take 0.5 s, so
  // the full second waited below outlasts it.
  corner->ShiftCoin(10);
  EXPECT_TRUE(corner->IsRunning());
  corner->ResetValue(5);
  EXPECT_FALSE(corner->IsRunning());
  EXPECT_EQ(text->text, "5");
  EXPECT_EQ(corner->targetCoin, 5);
  Seconds(1);
  EXPECT_EQ(text->text, "5") << "the stopped count never writes again";
}

TEST_F(CoinCornerTest, AGainCountsAtItsPaceAndALargeOneWithinTheCap) {
  struct Case {
    int gain;
    double seconds;  // min(maxRunTime 1.5, gain / runSpeed 20)
  };
  // Below, at and far above the cap: 10 / 20 is 0.5 s, 30 / 20 is exactly 1.5 s, and 400 / 20
  // would be 20 s but is cut to 1.5 s.
  for (const Case& c : {Case{10, 0.5}, Case{30, 1.5}, Case{400, 1.5}}) {
    corner->ResetValue(100);
    corner->ShiftCoin(c.gain);
    Seconds(c.seconds * 0.5);
    const int midway = std::stoi(text->text);
    EXPECT_GT(midway, 100) << c.gain;
    EXPECT_LT(midway, 100 + c.gain) << c.gain;
    EXPECT_TRUE(corner->IsRunning()) << c.gain;
    // The other half and two frames of slack, as the end may fall just after a frame boundary.
    Seconds(c.seconds * 0.5 + 2.0 / 60);
    EXPECT_FALSE(corner->IsRunning()) << c.gain;
    EXPECT_EQ(text->text, std::to_string(100 + c.gain)) << c.gain;
  }
}

TEST_F(CoinCornerTest, TwoGainsInQuickSuccessionCountToTheirSumRestartingFromTheValueShown) {
  corner->ResetValue(0);
  corner->ShiftCoin(30);
  Seconds(0.5);
  const float shown = corner->DisplayCoin();
  ASSERT_GT(shown, 0);
  // Arrives 0.5 s into a count of 1.5 s. The gain is added to the target, 30 + 20 = 50, and not to
  // the amount shown at that moment.
  corner->ShiftCoin(20);
  EXPECT_EQ(corner->targetCoin, 50);
  EXPECT_FLOAT_EQ(corner->DisplayCoin(), shown) << "the second gain counts on from where the first was";
  // No count lasts longer than the cap of 1.5 s, so this wait is enough whatever distance is left.
  Seconds(1.5 + 2.0 / 60);
  EXPECT_EQ(text->text, "50");
  corner->ShiftCoin(-50);
  Seconds(1.5 + 2.0 / 60);
  EXPECT_EQ(text->text, "0") << "a spend counts down the same way";
}

TEST_F(CoinCornerTest, TheShownAmountRoundsHalvesToEven) {
  // 2.5 goes down to 2 and 3.5 up to 4; rounding halves up would give 3 for the first.
  for (const auto& [value, shown] : {std::pair{2.5f, "2"}, std::pair{3.5f, "4"}, std::pair{3.4f, "3"}}) {
    corner->SetDisplayCoin(value);
    EXPECT_EQ(text->text, shown) << value;
  }
}

TEST_F(CoinCornerTest, DestroyedMidCountItStopsCounting) {
  corner->ResetValue(0);
  // Forty coins take the whole cap of 1.5 s, so the count is still under way after 0.2 s.
  corner->ShiftCoin(40);
  Seconds(0.2);
  engine::Destroy(&corner->gameObject());
  Step(2);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::TweenId(corner)));
}

}  // namespace
