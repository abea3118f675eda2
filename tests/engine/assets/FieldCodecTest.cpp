// Field descriptions: every supported kind of field round-trips through JSON, each encoding designers
// write reads as documented, and every kind of bad value is reported at its JSON pointer while the rest
// of the record still loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Log.h"
#include "engine/math/MathUtil.h"
#include "tests/support/QuietLog.h"

// The jump to 7 leaves numbers without a name, so the tests can tell a valid enum number (7) from
// an invalid one (3).
enum class Mood { Calm, Jolly, Grumpy = 7 };
BW_ENUM_NAMES(Mood, {Mood::Calm, "Calm"}, {Mood::Jolly, "Jolly"}, {Mood::Grumpy, "Grumpy"});

namespace engine {
namespace {

using nlohmann::json;

// Only named, never followed here: AssetRef needs T::Get only when it is dereferenced.
struct SomeAsset {};

// The nested record of these tests. The defaulted comparison lets whole records and lists of them
// be compared, with floats matched exactly.
struct Spring {
  float stiffness = 100;
  int coils = 3;
  static void Describe(FieldList<Spring>& f) { f.Add("stiffness", &Spring::stiffness).Add("coils", &Spring::coils); }
  friend bool operator==(const Spring&, const Spring&) = default;
};

struct Base {
  int baseValue = 5;
  static void Describe(FieldList<Base>& f) { f.Add("baseValue", &Base::baseValue); }
};

// Has a field for each kind of value under test. The defaults of the plain numbers are non-zero
// and differ from one another, so a member that was zeroed or swapped with another can be told
// from one left alone.
struct Everything : Base {
  int count = 1;
  int64_t big = 2;
  uint8_t small = 3;
  float speed = 4.5f;
  double precise = 0.25;
  bool flag = false;
  std::string label = "default";
  Vec2 v2{1, 2};
  Vec3 v3{1, 2, 3};
  Vec4 v4{1, 2, 3, 4};
  // The real part comes first, so this is the identity rotation.
  Quat turn{1, 0, 0, 0};
  Color tint = Color::White();
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<bool> flags;
  std::vector<std::string> names;
  std::vector<Mood> moods;
  std::vector<Spring> springs;
  std::optional<float> limit;
  std::optional<Spring> spare;
  Spring spring;
  AssetRef<SomeAsset> config;

  static void Describe(FieldList<Everything>& f) {
    // Brings in the fields Base describes. Without it baseValue would be neither written nor read,
    // and its key would count as unknown.
    f.Inherit<Base>()
        .Add("count", &Everything::count)
        .Add("big", &Everything::big)
        .Add("small", &Everything::small)
        .Add("speed", &Everything::speed)
        .Add("precise", &Everything::precise)
        .Add("flag", &Everything::flag)
        .Add("label", &Everything::label)
        .Add("v2", &Everything::v2)
        .Add("v3", &Everything::v3)
        .Add("v4", &Everything::v4)
        .Add("turn", &Everything::turn)
        .Add("tint", &Everything::tint)
        .Add("mood", &Everything::mood)
        .Add("numbers", &Everything::numbers)
        .Add("flags", &Everything::flags)
        .Add("names", &Everything::names)
        .Add("moods", &Everything::moods)
        .Add("springs", &Everything::springs)
        .Add("limit", &Everything::limit)
        .Add("spare", &Everything::spare)
        .Add("spring", &Everything::spring)
        .Add("config", &Everything::config);
  }
};

// A quaternion and its negative stand for the same rotation, so the sign of the dot product is
// dropped. The small tolerance allows for rounding on the way through Euler angles.
bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

class FieldCodecTest : public ::testing::Test {
 protected:
  support::QuietLog quiet;

  // Reads into a freshly built record, so whatever the text leaves out shows the default. Issues
  // are added to the shared report, which means a second call in the same test still sees those of
  // the first.
  Everything Load(const std::string& text) {
    Everything e;
    FieldList<Everything>::Of().Read(e, json::parse(text), LoadContext(report, "test.json"));
    return e;
  }

  // Returns the first issue at exactly this pointer, or null. The result points into report, so it
  // must not be used after report is replaced.
  const LoadIssue* At(const std::string& pointer) const {
    for (const LoadIssue& i : report.issues()) {
      if (i.pointer == pointer) return &i;
    }
    return nullptr;
  }

  LoadReport report;
};

// Sets each field to something other than its default, so a field that is skipped on writing or
// reading shows up as a difference.
TEST_F(FieldCodecTest, EveryKindOfFieldRoundTripsThroughJson) {
  Everything in;
  in.baseValue = -9;
  in.count = -42;
  // Needs more than 32 bits, so a codec that went through int would lose it.
  in.big = int64_t{1} << 40;
  // Lies above 127, so it would not survive being treated as a signed byte.
  in.small = 250;
  in.speed = 0.1f;
  in.precise = 1.0 / 3.0;
  in.flag = true;
  // The quotes have to be escaped in JSON, and the last letter takes more than one byte in UTF-8.
  in.label = "Trampoline \"big\" ü";
  in.v2 = {-1, 0.5f};
  in.v3 = {7, 8, 9};
  in.v4 = {0.25f, 0.5f, 0.75f, 1};
  in.turn = math::FromEuler(30, 45, 60);
  in.tint = Color(0.2f, 0.4f, 0.6f, 0.8f);
  in.mood = Mood::Grumpy;
  in.numbers = {3, 1, 4};
  in.flags = {true, false, true};
  in.names = {"a", "b"};
  in.moods = {Mood::Jolly, Mood::Calm};
  in.springs = {{1, 2}, {3, 4}};
  in.limit = 12.5f;
  in.spare = Spring{9, 9};
  in.spring = {55, 6};
  in.config = AssetRef<SomeAsset>("NoSuchAssetInFieldTests");

  json written = FieldList<Everything>::Of().Write(in);
  // Through text, as a tool would save it.
  Everything out = Load(written.dump());

  // The one complaint: the named asset has no file in this checkout (the name still round-trips).
  ASSERT_EQ(report.issues().size(), 1u);
  EXPECT_TRUE(report.Mentions("no data asset \"NoSuchAssetInFieldTests\"")) << report.issues().front().ToString();
  EXPECT_EQ(out.baseValue, in.baseValue);
  EXPECT_EQ(out.count, in.count);
  EXPECT_EQ(out.big, in.big);
  EXPECT_EQ(out.small, in.small);
  // Exact equality is meant: the text has to carry enough digits to give back the same float, and
  // the same double on the next line.
  EXPECT_EQ(out.speed, in.speed);
  EXPECT_EQ(out.precise, in.precise);
  EXPECT_EQ(out.flag, in.flag);
  EXPECT_EQ(out.label, in.label);
  EXPECT_EQ(out.v2, in.v2);
  EXPECT_EQ(out.v3, in.v3);
  EXPECT_EQ(out.v4, in.v4);
  // The rotation is written as Euler angles and rebuilt from them, so its components may differ
  // slightly and exact equality would be too strict.
  EXPECT_TRUE(SameRotation(out.turn, in.turn));
  EXPECT_EQ(out.tint, in.tint);
  EXPECT_EQ(out.mood, in.mood);
  EXPECT_EQ(out.numbers, in.numbers);
  EXPECT_EQ(out.flags, in.flags);
  EXPECT_EQ(out.names, in.names);
  EXPECT_EQ(out.moods, in.moods);
  EXPECT_EQ(out.springs, in.springs);
  EXPECT_EQ(out.limit, in.limit);
  EXPECT_EQ(out.spare, in.spare);
  EXPECT_EQ(out.spring, in.spring);
  EXPECT_EQ(out.config.name(), "NoSuchAssetInFieldTests");

  // Designers read what tools write: names for enums, short decimals for floats, Euler angles for rotations.
  EXPECT_EQ(written["mood"], "Grumpy");
  // Widened to a double, 0.1f is 0.10000000149011612. The writer has to pick the shortest decimal
  // that still reads back as the same float.
  EXPECT_EQ(written["speed"].dump(), "0.1");
  EXPECT_EQ(written["turn"].size(), 3u);
  EXPECT_TRUE(written["limit"].is_number());
  Everything unset;
  // Unset values are written as null and not left out, so the file still shows that the field
  // exists.
  EXPECT_TRUE(FieldList<Everything>::Of().Write(unset)["spare"].is_null());
  EXPECT_TRUE(FieldList<Everything>::Of().Write(unset)["config"].is_null());
}

TEST_F(FieldCodecTest, ReadsEveryDocumentedEncoding) {
  // Uses the less usual spelling of each value: a vector as an object, a colour as hex text, an
  // enum by its number, null for an unset optional and a whole number with a decimal point.
  Everything e = Load(R"({
    "v3": {"y": 5},
    "turn": [0, 90, 0],
    "tint": "#FF000080",
    "mood": 7,
    "limit": null,
    "big": 3.0,
    "spring": {"coils": 8}
  })");
  EXPECT_TRUE(report.ok()) << report.issues().front().ToString();
  EXPECT_EQ(e.v3, Vec3(1, 5, 3)) << "members missing from the object form keep their value";
  EXPECT_TRUE(SameRotation(e.turn, math::FromEuler(0, 90, 0)));
  EXPECT_FLOAT_EQ(e.tint.r, 1);
  EXPECT_FLOAT_EQ(e.tint.g, 0);
  // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(e.tint.a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(e.mood, Mood::Grumpy);
  EXPECT_FALSE(e.limit.has_value());
  // 3.0 has no fractional part, so it is accepted as a whole number, while 2.5 is refused in the
  // bad-value test below.
  EXPECT_EQ(e.big, 3);
  EXPECT_EQ(e.spring, (Spring{100, 8})) << "a nested record merges: stiffness keeps its default";

  Everything q = Load(R"({"turn": {"x": 0, "y": 0, "z": 0, "w": 2}, "tint": [0.5, 0.5, 0.5]})");
  // The length-2 quaternion read here is the identity once it is scaled to length 1.
  EXPECT_TRUE(SameRotation(q.turn, Quat(1, 0, 0, 0))) << "quaternions are normalised";
  // With three numbers the alpha is taken as 1, so the colour is opaque.
  EXPECT_EQ(q.tint, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(FieldCodecTest, MissingKeysKeepTheirDefaults) {
  Everything e = Load(R"({"count": 9})");
  Everything defaults;
  // An absent key is normal and gives no warning, so files need to name just what they change.
  EXPECT_TRUE(report.issues().empty());
  EXPECT_EQ(e.count, 9);
  EXPECT_EQ(e.label, defaults.label);
  EXPECT_EQ(e.speed, defaults.speed);
  EXPECT_EQ(e.v3, defaults.v3);
  EXPECT_EQ(e.spring, defaults.spring);
  EXPECT_EQ(e.baseValue, defaults.baseValue);
}

// One bad member with the issue it must cause. The message is matched as a part of the full text,
// so a row can leave out its tail.
struct BadValueCase {
  const char* name;
  const char* member;  // JSON written as {"label": "loaded", <member>}
  const char* pointer;
  const char* message;
  // Tells whether the record looks right afterwards. In nested rows it also checks that the good
  // neighbours of the bad value were loaded.
  std::function<bool(const Everything&)> keptDefault;
};

TEST_F(FieldCodecTest, BadValuesAreReportedAtTheirPointerAndKeepTheDefault) {
  // The predicates below capture this by reference, so it has to stay in scope while the cases are
  // used.
  const Everything d;
  // The pointer goes as deep as the fault: a list of the wrong length is reported at the field, a
  // bad item at its index, such as /v2/1 or /springs/2/coils. Types are not converted into one
  // another, so 1 is not a flag and true is not a whole number. 300 is refused for the byte-sized
  // field instead of wrapping round to 44.
  const BadValueCase cases[] = {
      {"string for a number", R"("speed": "fast")", "/speed", "expected a number, got a string (\"fast\")",
       [&](const Everything& e) { return e.speed == d.speed; }},
      {"fraction for a whole number", R"("count": 2.5)", "/count", "expected a whole number, got a number (2.5)",
       [&](const Everything& e) { return e.count == d.count; }},
      {"too big for the type", R"("small": 300)", "/small", "expected a whole number in [0, 255]",
       [&](const Everything& e) { return e.small == d.small; }},
      {"number for a flag", R"("flag": 1)", "/flag", "expected true or false, got a number (1)",
       [&](const Everything& e) { return e.flag == d.flag; }},
      {"unknown enum name", R"("mood": "Happy")", "/mood",
       "unknown Mood \"Happy\"; expected one of: Calm, Jolly, Grumpy",
       [&](const Everything& e) { return e.mood == d.mood; }},
      {"enum number with no name", R"("mood": 3)", "/mood", "no Mood has the number 3",
       [&](const Everything& e) { return e.mood == d.mood; }},
      {"short vector", R"("v3": [1, 2])", "/v3", "expected [x, y, z] (3 numbers), got an array of 2",
       [&](const Everything& e) { return e.v3 == d.v3; }},
      {"text inside a vector", R"("v2": [1, "two"])", "/v2/1", "expected a number that fits a float, got a string",
       [&](const Everything& e) { return e.v2 == d.v2; }},
      {"four numbers for a rotation", R"("turn": [0, 0, 0, 1])", "/turn", "expected Euler degrees [x, y, z]",
       [&](const Everything& e) { return e.turn == d.turn; }},
      {"bad hex colour", R"("tint": "#GG0000")", "/tint", "hexadecimal",
       [&](const Everything& e) { return e.tint == d.tint; }},
      {"object for a list", R"("numbers": {"a": 1})", "/numbers", "expected an array, got an object",
       [&](const Everything& e) { return e.numbers.empty(); }},
      {"wrong type deep in a record", R"("spring": {"coils": "many", "stiffness": 7})", "/spring/coils",
       "expected a whole number, got a string",
       [&](const Everything& e) { return e.spring.coils == d.spring.coils && e.spring.stiffness == 7; }},
      {"bad element of a record list", R"("springs": [{}, {}, {"coils": true}])", "/springs/2/coils",
       "expected a whole number, got a boolean",
       [&](const Everything& e) { return e.springs.size() == 3 && e.springs[2].coils == d.spring.coils; }},
      {"number for a text", R"("names": ["ok", 5])", "/names/1", "expected a string, got a number",
       [&](const Everything& e) {
         // The bad item keeps its place as an empty string, so the items after it would keep their
         // indices.
         return e.names == std::vector<std::string>{"ok", ""};
       }},
      {"number for an asset name", R"("config": 12)", "/config", "expected the name of a data asset",
       [&](const Everything& e) { return !e.config.IsSet(); }},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Load adds to the report, so without this reset the issues of earlier rows would still be
    // there, and At could return one of them.
    report = LoadReport();
    // The good label sits beside the bad member to prove that one fault does not stop the rest of
    // the record.
    Everything e = Load(std::string(R"({"label": "loaded", )") + c.member + "}");
    const LoadIssue* issue = At(c.pointer);
    ASSERT_NE(issue, nullptr) << (report.issues().empty() ? "no issue" : report.issues().front().ToString());
    EXPECT_EQ(issue->severity, LoadSeverity::Error);
    EXPECT_EQ(issue->file, "test.json");
    EXPECT_NE(issue->message.find(c.message), std::string::npos) << issue->message;
    EXPECT_EQ(e.label, "loaded") << "the good values of the record still load";
    EXPECT_TRUE(c.keptDefault(e));
  }
}

TEST_F(FieldCodecTest, UnknownKeysWarnWithTheClosestFieldName) {
  Everything e = Load(R"({"cuont": 3, "a/b~c": 1, "label": "x"})");
  EXPECT_TRUE(report.ok()) << "a stray key is a warning: the rest is usable as written";
  ASSERT_EQ(report.warningCount(), 2);
  const LoadIssue* typo = At("/cuont");
  ASSERT_NE(typo, nullptr);
  EXPECT_NE(typo->message.find("did you mean \"count\"?"), std::string::npos) << typo->message;
  // The tilde becomes ~0 and the slash ~1, so the key a/b~c is a single step of the pointer and
  // not two.
  EXPECT_NE(At("/a~1b~0c"), nullptr) << "pointers escape / and ~ as RFC 6901 says";
  // The suggested name is advice for the reader. The value 3 given under the misspelt key is not
  // applied to count.
  EXPECT_EQ(e.count, 1);
  EXPECT_EQ(e.label, "x");
}

// The array makes Read itself return false. The issue has an empty pointer, which stands for the
// whole document.
TEST_F(FieldCodecTest, ARecordThatIsNotAnObjectIsReported) {
  Everything e;
  EXPECT_FALSE(FieldList<Everything>::Of().Read(e, json::array({1, 2}), LoadContext(report, "list.json")));
  ASSERT_EQ(report.errorCount(), 1);
  EXPECT_EQ(report.issues()[0].pointer, "");
  EXPECT_NE(report.issues()[0].message.find("expected an object, got an array of 2"), std::string::npos);
}

TEST_F(FieldCodecTest, ProblemsAreLoggedAsTheyAreFound) {
  std::vector<LogLine> lines;
  // The listener fills a local vector, so it is removed as soon as the load is done.
  int id = Log::AddListener([&](const LogLine& l) { lines.push_back(l); });
  Load(R"({"speed": "fast", "spedd": 2})");
  Log::RemoveListener(id);
  // One line for the bad value and one for the unknown key. The loop below does not depend on
  // which comes first.
  ASSERT_EQ(lines.size(), 2u);
  bool sawError = false;
  for (const LogLine& l : lines) {
    if (l.level == LogLevel::Error) {
      sawError = true;
      EXPECT_NE(l.text.find("test.json at /speed: expected a number"), std::string::npos) << l.text;
    }
  }
  EXPECT_TRUE(sawError);
}

}  // namespace
}  // namespace engine

namespace engine::test {
namespace {

// Calls ValueCodec directly, without a record around it, to check its return value along with the
// stored result.
TEST(WholeVectorCodecTest, ReadsWholeNumbersAndRefusesFractions) {
  LoadReport report;
  LoadContext ctx(report, "v.json");
  glm::ivec3 v{0};
  EXPECT_TRUE(ValueCodec::Read(v, nlohmann::json::parse("[1, 3, 5]"), ctx));
  EXPECT_EQ(v, glm::ivec3(1, 3, 5));
  // The second component has a fraction, so the whole vector is refused. It is neither rounded to
  // 2 nor taken over in part.
  EXPECT_FALSE(ValueCodec::Read(v, nlohmann::json::parse("[1, 2.5, 5]"), ctx));
  EXPECT_EQ(v, glm::ivec3(1, 3, 5));  // untouched on failure
  EXPECT_EQ(ValueCodec::Write(v), nlohmann::json::parse("[1, 3, 5]"));
}

}  // namespace
}  // namespace engine::test
