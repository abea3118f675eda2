// Properties (getter + setter) and custom fields in a FieldList: the setter sees every loaded value and
// only those, records merge through a property as through a member, and the write-back reads back.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "tests/support/QuietLog.h"

namespace engine::test {
namespace {

using nlohmann::json;

// A plain record with its own Describe, so it can be read and written alone or as the "span" value
// inside Gauge. It has no setter, which makes it the simple case beside Gauge's properties.
struct Span {
  float low = 0;
  float high = 1;
  static void Describe(FieldList<Span>& f) { f.Add("low", &Span::low).Add("high", &Span::high); }
};

// State behind setters, like a physics body: the setter refuses what it cannot take.
class Gauge {
 public:
  float level() const { return level_; }
  void SetLevel(float v) {
    // Counted before the guard, so a refused negative value still raises sets. That lets a test
    // tell a setter that was not called from one that said no.
    ++sets;
    if (v >= 0) level_ = v;
  }
  const Span& span() const { return span_; }
  void SetSpan(const Span& s) { span_ = s; }
  int sets = 0;

  static void Describe(FieldList<Gauge>& f) {
    // "level" goes through SetLevel, while "percent" writes level_ directly, past both the guard
    // and the sets counter. The getter's cast truncates, so a level of 0.75 is written as 75 and
    // 25 is read as 0.25.
    f.AddProperty("level", &Gauge::level, &Gauge::SetLevel)
        .AddProperty("span", &Gauge::span, &Gauge::SetSpan)
        .AddProperty(
            "percent", [](const Gauge& g) { return static_cast<int>(g.level_ * 100); },
            [](Gauge& g, int p) { g.level_ = static_cast<float>(p) / 100.0f; })
        .AddCustom(
            "label",
            [](Gauge& g, const json& j, const LoadContext&) {
              // Returning false refuses the value and leaves label_ as it was.
              if (!j.is_string()) return false;
              g.label_ = j.get<std::string>();
              return true;
            },
            [](const Gauge& g, const WriteContext&) { return json(g.label_); });
  }

 private:
  float level_ = 0.5f;
  Span span_;
  std::string label_ = "gauge";
};

class FieldListPropertyTest : public ::testing::Test {
 protected:
  support::QuietLog quiet;

  // Issues from several Read calls in one test add up in the shared report, so error counts are
  // running totals.
  void Read(Gauge& g, const char* text) {
    FieldList<Gauge>::Of().Read(g, json::parse(text), LoadContext(report, "g.json"));
  }
  LoadReport report;
};

TEST_F(FieldListPropertyTest, TheSetterGetsLoadedValuesOnly) {
  Gauge g;
  Read(g, R"({"level": 2})");
  EXPECT_FLOAT_EQ(g.level(), 2);
  EXPECT_EQ(g.sets, 1);

  Read(g, R"({"level": "full"})");
  EXPECT_EQ(g.sets, 1) << "a value of the wrong kind never reaches the setter";
  EXPECT_FLOAT_EQ(g.level(), 2);
  EXPECT_EQ(report.errorCount(), 1);
  EXPECT_EQ(report.issues().back().pointer, "/level");

  // Here the kind is right, so the value does reach SetLevel, which drops it and keeps 2.
  Read(g, R"({"level": -1})");
  EXPECT_FLOAT_EQ(g.level(), 2) << "the setter's own guard still applies";

  Read(g, R"({"percent": 25})");
  EXPECT_FLOAT_EQ(g.level(), 0.25f);
}

TEST_F(FieldListPropertyTest, ARecordPropertyMergesOntoTheCurrentValue) {
  Gauge g;
  // Neither number is a Span default. If the merge started from a fresh Span instead of the
  // getter's value, low would come back as 0.
  g.SetSpan({3, 4});
  Read(g, R"({"span": {"high": 9}})");
  EXPECT_FLOAT_EQ(g.span().low, 3);
  EXPECT_FLOAT_EQ(g.span().high, 9);
}

TEST_F(FieldListPropertyTest, WrittenPropertiesReadBack) {
  Gauge g;
  // 0.75 is exact in a float, and the output holds both "level" 0.75 and "percent" 75. Both set
  // level_ to the same value on the way back, so their order does not matter.
  Read(g, R"({"level": 0.75, "span": {"low": -2}, "label": "fuel"})");
  json written = FieldList<Gauge>::Of().Write(g);
  EXPECT_EQ(written["label"], "fuel");
  EXPECT_EQ(written["percent"], 75);
  Gauge copy;
  Read(copy, written.dump().c_str());
  EXPECT_TRUE(report.ok());
  EXPECT_FLOAT_EQ(copy.level(), 0.75f);
  EXPECT_FLOAT_EQ(copy.span().low, -2);
}

TEST_F(FieldListPropertyTest, TheLargestFloatReadsBackAsWritten) {
  // Drives use the largest float for "no cap"; its shortest text is a hair above it as a double.
  Span s{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  json written = FieldList<Span>::Of().Write(s);
  Span back;
  FieldList<Span>::Of().Read(back, json::parse(written.dump()), LoadContext(report, "s.json"));
  EXPECT_TRUE(report.ok()) << written.dump();
  // Exact equality, since a value merely close to the limit would not do.
  EXPECT_EQ(back.low, s.low);
  EXPECT_EQ(back.high, s.high);
  // The float limit is about 3.4028e38, so 3.5e38 is truly out of range and not a matter of
  // rounding. The report was still clean before this read, so the count is 1.
  FieldList<Span>::Of().Read(back, json::parse(R"({"high": 3.5e38})"), LoadContext(report, "s.json"));
  EXPECT_EQ(report.errorCount(), 1) << "a number past the float range is still refused";
}

}  // namespace
}  // namespace engine::test
