#include "services/QEVersion.h"

#include <fstream>

#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::QEVersion;
using services::test::ScopedEnv;

class QEVersionTest : public services::test::ServicesFixture {
 protected:
  // Each call overwrites the same version.txt, so one answer exists at a time. The unnamed stream
  // closes at the end of its statement, which puts the text on disk before the address is
  // returned.
  std::string Endpoint(const std::string& answer) {
    std::filesystem::path file = dir_ / "version.txt";
    std::ofstream(file) << answer;
    return "file://" + file.string();
  }
  static constexpr const char* kOutOfDate = "QuorvinExtra package out of date. Please update to ";
};

TEST_F(QEVersionTest, AnEditorRunReportsANewerVersionOnce) {
  engine::BuildFlags::Set(true, false);
  ScopedEnv url(QEVersion::kEndpointVariable, Endpoint("2.1.0\n"));
  QEVersion::CheckVersion();
  QEVersion::CheckVersion();
  // One line for two calls shows the once-per-run rule, and the answer's trailing newline is gone
  // from the message.
  EXPECT_EQ(LogLines(), std::vector<std::string>{std::string(kOutOfDate) + "2.1.0"});
}

TEST_F(QEVersionTest, NothingIsSaidForTheSameVersionAnEmptyAnswerOrOutsideTheEditor) {
  struct Case {
    bool editor;
    std::string answer;
  } cases[] = {{true, "2.0.0\n"}, {true, "  \n"}, {false, "9.9.9"}};
  for (const Case& c : cases) {
    engine::Engine fresh;  // a new run: the once-per-run check may run again
    engine::BuildFlags::Set(c.editor, false);
    ScopedEnv url(QEVersion::kEndpointVariable, Endpoint(c.answer));
    QEVersion::CheckVersion();
  }
  // The log gathers over all three runs, so a single line from any case fails here.
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(QEVersionTest, WithoutAnEndpointNothingHappens) {
  engine::BuildFlags::Set(true, false);
  QEVersion::CheckVersion();
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(QEVersionTest, AnEndpointThatCannotBeReadIsAnError) {
  // No network here: only file:// endpoints can answer.
  for (const std::string& endpoint :
       {std::string("https://example.invalid/version.txt"), "file://" + (dir_ / "missing.txt").string()}) {
    // The second endpoint needs its own run, or the once-per-run rule could skip it and leave one
    // line instead of two.
    engine::Engine fresh;
    engine::BuildFlags::Set(true, false);
    ScopedEnv url(QEVersion::kEndpointVariable, endpoint);
    QEVersion::CheckVersion();
  }
  ASSERT_EQ(engine::Log::RunLog().size(), 2u);
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    EXPECT_EQ(line.level, engine::LogLevel::Error);
    EXPECT_NE(line.text.find("QEVersion: the version request could not start"), std::string::npos) << line.text;
  }
}

}  // namespace
