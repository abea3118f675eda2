// Rich-text tags: <size=N> and <color=...> style runs, <b>/<i> are accepted, anything else stays text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/HexColor.h"
#include "engine/ui/RichText.h"

namespace engine::test {
namespace {

// Checks three things: how marked-up text is split into styled runs, how the tags are stripped,
// and how colour strings are read. Each table row pairs one input with the runs it must give, and
// the parameterised test parses the input and compares run by run, so a new tag rule needs only a
// new row. Two plain tests after the table cover stripping and the colour parser.
struct Run {
  std::string text;
  std::optional<float> size;
  std::optional<Color> color;
};

struct Case {
  const char* name;
  const char* input;
  std::vector<Run> runs;
  // GoogleTest picks this up when it prints a parameter; without it a failing row would be dumped
  // as raw bytes.
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

const Color kRed{1, 0, 0, 1};
const Color kGold{1, 0.8f, 0, 1};

class RichTextParseTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParseTest, SplitsIntoStyledRuns) {
  const Case& c = GetParam();
  std::vector<RichTextRun> got = RichText::Parse(c.input);
  // Fatal, because the loop indexes the expected runs by the parsed count and would read past
  // their end if there were more.
  ASSERT_EQ(got.size(), c.runs.size()) << c.input;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, c.runs[i].text) << c.input << " run " << i;
    EXPECT_EQ(got[i].size, c.runs[i].size) << c.input << " run " << i;
    // Fatal as well: the channel checks below dereference both optionals.
    ASSERT_EQ(got[i].color.has_value(), c.runs[i].color.has_value()) << c.input << " run " << i;
    if (got[i].color) {
      EXPECT_NEAR(got[i].color->r, c.runs[i].color->r, 0.003f);
      EXPECT_NEAR(got[i].color->g, c.runs[i].color->g, 0.003f);
      EXPECT_NEAR(got[i].color->b, c.runs[i].color->b, 0.003f);
      EXPECT_NEAR(got[i].color->a, c.runs[i].color->a, 0.003f);
    }
  }
}

// In Nested, C takes size 20 from the inner tag but keeps the gold, and D is back at 50 once that
// tag closes. In MalformedSize the opening tag stays as text while its closing tag is dropped. The
// row names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParseTest,
    ::testing::Values(
        Case{"Plain", "Level 3", {{"Level 3", {}, {}}}},
        Case{"Size", "x<size=80>5</size> coins", {{"x", {}, {}}, {"5", 80.0f, {}}, {" coins", {}, {}}}},
        Case{"Color", "<color=#FF0000>HOT</color>", {{"HOT", {}, kRed}}},
        Case{"ColorWithAlpha", "<color=#FFCC0080>a</color>", {{"a", {}, Color{1, 0.8f, 0, 128 / 255.0f}}}},
        Case{"Nested",
             "<size=50>A<color=#FFCC00>B<size=20>C</size>D</color></size>E",
             {{"A", 50.0f, {}}, {"B", 50.0f, kGold}, {"C", 20.0f, kGold}, {"D", 50.0f, kGold}, {"E", {}, {}}}},
        Case{"UnclosedRunsToTheEnd", "<size=30>big", {{"big", 30.0f, {}}}},
        Case{"QuotedAndNamedColour", "<color=\"red\">r</color>", {{"r", {}, kRed}}},
        Case{"BoldIsAcceptedAndIgnored", "<b>Win</b>!", {{"Win", {}, {}}, {"!", {}, {}}}},
        Case{"UnknownTagStaysText", "<wave>hi</wave>", {{"<wave>hi</wave>", {}, {}}}},
        Case{"MalformedSizeStaysText", "<size=big>x</size>", {{"<size=big>x", {}, {}}}},
        Case{"BadColourStaysText", "<color=#12>x", {{"<color=#12>x", {}, {}}}},
        Case{"LoneBracketsAreCharacters", "1 < 2 > 0 <", {{"1 < 2 > 0 <", {}, {}}}},
        Case{"StrayCloseIsDropped", "a</color>b", {{"ab", {}, {}}}}, Case{"EmptyText", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, StripRemovesOnlyRecognisedTags) {
  EXPECT_EQ(RichText::Strip("<size=40>Best</size> <color=#fff>score</color> <x>"), "Best score <x>");
}

TEST(HexColorTest, ParsesDesignerColoursAndRejectsTheRest) {
  Color c;
  ASSERT_TRUE(ParseHexColor("#3366CC", c));
  EXPECT_NEAR(c.g, 0x66 / 255.0f, 1e-6f);
  EXPECT_EQ(c.a, 1.0f);
  ASSERT_TRUE(ParseHexColor("#fff", c));
  EXPECT_EQ(c, Color::White());
  ASSERT_TRUE(ParseHexColor("Yellow", c));
  EXPECT_EQ(c, Color::Yellow());
  // A rejected string must leave the output colour as it was, here still yellow after all six bad
  // inputs.
  const Color before = c;
  for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567890", "chartreuse"}) {
    EXPECT_FALSE(ParseHexColor(bad, c)) << bad;
  }
  EXPECT_EQ(c, before);
}

}  // namespace
}  // namespace engine::test
