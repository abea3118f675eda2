/*
 * Checks how a log line gets its coloured tag and where it goes. HexRGB turns a colour into six
 * hex digits, Format wraps the tag in that colour and appends the message, and Log passes the
 * finished line to a given action or, without one, to the engine's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

using engine::Color;

TEST(SuperLog, HexRGBOfTheNamedColours) {
  EXPECT_EQ(SuperLog::HexRGB(Color::Magenta()), "FF00FF");
  EXPECT_EQ(SuperLog::HexRGB(Color::Green()), "00FF00");
  EXPECT_EQ(SuperLog::HexRGB(Color::Blue()), "0000FF");
  EXPECT_EQ(SuperLog::HexRGB(Color::Red()), "FF0000");
  EXPECT_EQ(SuperLog::HexRGB(Color::Yellow()), "FFEB04");
  EXPECT_EQ(SuperLog::HexRGB(Color::Gray()), "808080");
  // Out-of-range channels clamp rather than wrap; alpha never shows.
  EXPECT_EQ(SuperLog::HexRGB(Color(1.5f, -0.2f, 0.0392157f, 0.0f)), "FF000A");
}

// The colon and space after the tag are part of the coloured section, which is why they disappear
// together with the colour.
TEST(SuperLog, FormatBuildsTheTaggedLine) {
  EXPECT_EQ(SuperLog::Format("Interstitial loaded", "Ads", Color::Green()),
            "<color=#00FF00>Ads: </color>Interstitial loaded");
  EXPECT_EQ(SuperLog::Format("loaded", "Ads", std::nullopt), "Adsloaded");  // no separator without colour
  EXPECT_EQ(SuperLog::Format("plain", "", Color::Red()), "plain");
  EXPECT_EQ(SuperLog::Format("", "", std::nullopt), "");
}

TEST(SuperLog, LogHandsTheLineAndContextToTheAction) {
  std::string received;
  const void* receivedContext = nullptr;
  int context = 0;
  int calls = 0;
  // The action gets the formatted line, not the raw message, and the context pointer exactly as it
  // was passed in.
  SuperLog::Log("Show rate", &context, "Game", Color::Blue(), [&](const std::string& line, const void* ctx) {
    received = line;
    receivedContext = ctx;
    ++calls;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(received, "<color=#0000FF>Game: </color>Show rate");
  EXPECT_EQ(receivedContext, &context);
}

TEST(SuperLog, LogWithoutAnActionWritesAnEngineInfoLine) {
  // Keeps the two lines out of the test output; the run log still records them.
  engine::Log::SetConsoleEcho(false);
  engine::Log::ClearRunLog();
  SuperLog::Log("User logged in successfully.", nullptr, "Core", Color::Green());
  SuperLog::Log("untagged");
  // Switched back on before the checks, since a failing ASSERT_EQ leaves the test at once and
  // would keep the echo off for later tests.
  engine::Log::SetConsoleEcho(true);

  const auto& lines = engine::Log::RunLog();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  EXPECT_EQ(lines[0].text, "<color=#00FF00>Core: </color>User logged in successfully.");
  EXPECT_EQ(lines[1].text, "untagged");
}

}  // namespace
}  // namespace QuorvinExtra
