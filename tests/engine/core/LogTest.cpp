// The console shows the log's colour markup as terminal colours on a terminal and strips it elsewhere; the
// run log keeps the exact text.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::test {
namespace {

// One row of the table: `text` goes in, `plain` must come out with colour off and `colour` with
// colour on. `name` becomes the suffix of the generated test's name, so it must be unique and hold
// only characters valid in an identifier.
struct MarkupCase {
  const char* name;
  const char* text;
  const char* plain;
  const char* colour;
};

class LogMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

// Both modes run on the same input, so a tag recognised in one mode but left as text in the other
// fails here.
TEST_P(LogMarkupTest, ShownAsColoursOrStripped) {
  const MarkupCase& c = GetParam();
  EXPECT_EQ(Log::ConsoleText(c.text, false), c.plain);
  EXPECT_EQ(Log::ConsoleText(c.text, true), c.colour);
}

// In colour mode an opening tag emits a reset and then its code, and a closing tag emits a reset
// and then the enclosing colour again, if there is one. So red a, blue b, red c reads 91, 94, 91
// with a reset before each and one at the end. Hex colours map to a bright terminal colour and
// alpha plays no part: #FFCC0080 gives 93. Size and italic tags vanish in both modes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogMarkupTest,
    ::testing::Values(
        MarkupCase{"PlainText", "Play level 1", "Play level 1", "Play level 1"},
        MarkupCase{"GameTag", "<color=#0000FF>Game: </color>FINISH", "Game: FINISH",
                   "\x1b[0m\x1b[94mGame: \x1b[0mFINISH"},
        MarkupCase{"NearestBrightColour", "<color=#FF00FF>Core: </color>x", "Core: x", "\x1b[0m\x1b[95mCore: \x1b[0mx"},
        MarkupCase{"ShortHexAndAlpha", "<color=#0f0>a</color><color=#FFCC0080>b</color>", "ab",
                   "\x1b[0m\x1b[92ma\x1b[0m\x1b[0m\x1b[93mb\x1b[0m"},
        MarkupCase{"ColourName", "<color=red>hot</color>", "hot", "\x1b[0m\x1b[91mhot\x1b[0m"},
        MarkupCase{"NestedColoursRestoreTheOuter", "<color=red>a<color=blue>b</color>c</color>", "abc",
                   "\x1b[0m\x1b[91ma\x1b[0m\x1b[94mb\x1b[0m\x1b[91mc\x1b[0m"},
        MarkupCase{"BoldSizeItalic", "<b>big</b> <size=30><i>x</i></size>", "big x", "\x1b[0m\x1b[1mbig\x1b[0m x"},
        MarkupCase{"UnknownTagsAndStrayBracketsStay", "a < b, <p>x</p>, <color=nonsense>y</color> <",
                   "a < b, <p>x</p>, <color=nonsense>y <", "a < b, <p>x</p>, <color=nonsense>y\x1b[0m <"},
        MarkupCase{"UnclosedTag", "<color=#FF0000", "<color=#FF0000", "<color=#FF0000"}),
    [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

TEST(LogConsoleTest, TheConsoleGetsThePlainTextAndTheRunLogTheExactOne) {
  Log::SetConsoleEcho(true);
  Log::SetConsole(Log::Console::Plain);
  Log::ClearRunLog();
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Log::Info("<color=#0000FF>Game: </color>FINISH");
  Log::Warning("<color=#00FF00>Ads: </color>no fill");
  const std::string out = ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The captured stream is not a terminal, so colour has to be forced to appear here.
  Log::SetConsole(Log::Console::Colour);
  ::testing::internal::CaptureStdout();
  Log::Info("<color=#0000FF>Game: </color>WIN");
  const std::string coloured = ::testing::internal::GetCapturedStdout();
  // Comes before the ASSERT below, which returns on failure and would leave the forced colour mode
  // on for later tests.
  Log::SetConsole(Log::Console::Auto);
  EXPECT_EQ(out, "Game: FINISH\n");
  EXPECT_EQ(err, "warning: Ads: no fill\n");
  EXPECT_EQ(coloured, "\x1b[0m\x1b[94mGame: \x1b[0mWIN\n");
  // Two lines from the plain part and one from the coloured part. The ASSERT guards the indexing
  // that follows.
  ASSERT_EQ(Log::RunLog().size(), 3u);
  EXPECT_EQ(Log::RunLog()[0].text, "<color=#0000FF>Game: </color>FINISH");
  EXPECT_EQ(Log::RunLog()[1].text, "<color=#00FF00>Ads: </color>no fill");
}

}  // namespace
}  // namespace engine::test
