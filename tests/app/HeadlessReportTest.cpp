// The headless report on disk: log lines with bytes that are not UTF-8 are written with U+FFFD in their place,
// and a report that cannot be written leaves the previous file whole.

#include "app/HeadlessReport.h"

#include <gtest/gtest.h>

#include "engine/prefs/AtomicFile.h"
#include "tests/support/TempDir.h"

namespace {

using support::ReadBytes;
using support::TempDir;
using support::WriteBytes;

// Each test gets a fresh fixture, so its folder and report path are its own.
class HeadlessReportTest : public ::testing::Test {
 protected:
  // The write hook is static state that outlives the fixture; clearing it here also covers a test
  // that an ASSERT ends early.
  ~HeadlessReportTest() override { engine::AtomicFile::SetWriteHookForTesting({}); }

  static nlohmann::json WithLogLine(const std::string& text) {
    return {{"frames", 1}, {"log", {{{"level", "warning"}, {"text", text}}}}};
  }

  TempDir dir;
  // Must stay declared after dir, since members initialise in declaration order.
  std::filesystem::path file = dir / "out/report.json";
};

TEST_F(HeadlessReportTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
  for (const std::string& text :
       {std::string("cannot read /tmp/\xff\xfe.json"), std::string("cut \xE2\x82"), std::string("fine \xE2\x82\xAC")}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(HeadlessReport::Write(WithLogLine(text), file));
    // With exceptions off, bad JSON comes back as a discarded value, which the next line checks.
    const nlohmann::json back = nlohmann::json::parse(ReadBytes(file), nullptr, false);
    ASSERT_FALSE(back.is_discarded());
    const std::string written = back["log"][0]["text"];
    // Fits just these samples: "\xE2\x82" ends in \x82, a sequence cut short, while "\xE2\x82\xAC"
    // is a whole euro sign and must come back without U+FFFD (EF BF BD).
    const bool valid = text.find('\xff') == std::string::npos && text.back() != '\x82';
    EXPECT_EQ(written.find("\xEF\xBF\xBD") != std::string::npos, !valid) << written;
    EXPECT_EQ(written.substr(0, 3), text.substr(0, 3));
  }
}

TEST_F(HeadlessReportTest, AFailedWriteKeepsThePreviousReport) {
  ASSERT_TRUE(HeadlessReport::Write(WithLogLine("first run"), file));
  const std::string before = ReadBytes(file);
  // Set only after the first report is on disk, so there is earlier content to compare.
  engine::AtomicFile::SetWriteHookForTesting([](size_t) { return false; });
  testing::internal::CaptureStderr();
  EXPECT_FALSE(HeadlessReport::Write(WithLogLine("second run"), file));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_EQ(ReadBytes(file), before);
}

}  // namespace
