// The HUD's choice of cheering words for a flip notice.

#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "ui/GameUI.h"

namespace {

ActionRewardConfig::FlipInstantEntry Entry(int a, int b, std::vector<std::string> words, engine::Color color) {
  ActionRewardConfig::FlipInstantEntry e;
  e.range = {a, b};
  e.expressions = std::move(words);
  e.color = color;
  return e;
}

TEST(GameUIFlipNotice, TheWordsNeverRepeatThePreviousNoticeAndTheColourComesFromAMatchingEntry) {
  ActionRewardConfig config;
  config.flipInstants = {Entry(1, 2, {"Nice!", "Cool!"}, engine::Color::Green()),
                         Entry(2, 3, {"Wow!"}, engine::Color::Blue()), Entry(5, 9, {"Epic!"}, engine::Color::Red())};
  engine::Random::Seed(7);
  std::set<std::string> seen;
  std::optional<std::string> last = "Cool!";
  for (int i = 0; i < 200; ++i) {
    auto [words, color] = GameUI::PickFlipNotice(config, 2, last);
    ASSERT_TRUE(words);
    EXPECT_NE(*words, last.value()) << "two notices in a row never share their words";
    EXPECT_TRUE(color == engine::Color::Green() || color == engine::Color::Blue());
    seen.insert(*words);
    last = words;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Nice!", "Cool!", "Wow!"})) << "every matching word is drawn";
}

TEST(GameUIFlipNotice, WithNoOtherWordsTheNoticeHasNoneAndWithoutEntriesItIsClear) {
  ActionRewardConfig config;
  config.flipInstants = {Entry(1, 1, {"Nice!"}, engine::Color::Green())};
  auto [words, color] = GameUI::PickFlipNotice(config, 1, "Nice!");
  EXPECT_FALSE(words);
  EXPECT_TRUE(color == engine::Color::Green());

  const ActionRewardConfig empty;
  auto [none, clear] = GameUI::PickFlipNotice(empty, 1, std::nullopt);
  EXPECT_FALSE(none);
  EXPECT_EQ(clear.a, 0.0f);
}

}  // namespace
