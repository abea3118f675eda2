// Data files are read with bounds: nesting past the limit or a file past the size limit is reported with
// the file, never followed down into the stack of whoever walks the document.

#include "engine/assets/JsonFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Wraps inner in depth pairs of open and close: Nested(2, "[", "1", "]") gives "[[1]]".
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// The first two cases pin the limit as inclusive: kMaxDepth levels read, one more does not. The
// very deep ones cover both arrays and objects, and the last is an ordinary small tree.
TEST(JsonFileTest, NestingPastTheLimitIsRefusedWithTheFileAndShallowerDataReads) {
  const struct {
    std::string text;
    bool ok;
  } cases[] = {
      {Nested(JsonFile::kMaxDepth, "[", "1", "]"), true},
      {Nested(JsonFile::kMaxDepth + 1, "[", "1", "]"), false},
      {Nested(100000, "[", "", "]"), false},
      {Nested(60000, "{\"a\":", "0", "}"), false},
      {R"({"children": [{"children": [{"name": "x"}]}]})", true},
  };
  for (const auto& c : cases) {
    LoadReport report;
    const auto doc = JsonFile::Parse(c.text, "deep.json", report);
    // Only the first 40 characters are shown on failure, because the deepest case is 200000
    // characters long.
    EXPECT_EQ(doc.has_value(), c.ok) << c.text.substr(0, 40);
    if (c.ok) continue;
    // One issue for the whole document, not one per level; the assert also guards the [0] below.
    ASSERT_EQ(report.issues().size(), 1u);
    EXPECT_NE(report.issues()[0].ToString().find("deep.json"), std::string::npos);
    EXPECT_NE(report.issues()[0].ToString().find("nested deeper than"), std::string::npos);
  }
}

TEST(JsonFileTest, AFilePastTheSizeLimitIsNotRead) {
  support::TempDir dir;
  const auto file = dir / "huge.json";
  {
    // The inner scope closes the stream, so the whole file is on disk before Load looks at it.
    std::ofstream out(file, std::ios::binary);
    out << "[";
    const std::string chunk(1 << 20, ' ');
    // The test is <=, so the padding ends past the limit even if kMaxBytes is a multiple of the
    // chunk. Spaces between brackets are still valid JSON, which leaves size as the reason for the
    // refusal.
    for (std::uintmax_t written = 0; written <= JsonFile::kMaxBytes; written += chunk.size()) out << chunk;
    out << "]";
  }
  LoadReport report;
  const JsonFile::Result r = JsonFile::Load(file, report);
  EXPECT_FALSE(r.json);
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_NE(report.issues()[0].ToString().find("more than a data file may be"), std::string::npos);
}

}  // namespace
}  // namespace engine
