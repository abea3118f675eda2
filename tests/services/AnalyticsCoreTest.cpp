/*
 * Checks which events each analytics operation sends to which back end, by reading the files that
 * the back ends write into the test's folder and comparing them with expected JSON. Cases is the
 * central table: it pairs an operation with the expected lines of four files, built by Line,
 * Progression, Design and CustomEvent from the level that WonLevel describes. Some tests replay
 * that table, each operation apart, inside the editor, or while searching for the attribution key.
 * The others look at single rules such as id length, number formatting and a sink that cannot be
 * written.
 */
#include "services/AnalyticsCore.h"

#include <functional>

#include "services/AnalyticsCrashData.h"
#include "services/AnalyticsLevelData.h"
#include "tests/services/AnalyticsSinkFiles.h"
#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::AnalyticsCore;
using QuorvinExtra::AnalyticsCrashData;
using QuorvinExtra::AnalyticsLevelData;
using QuorvinExtra::RewardedAdsType;
using Json = QuorvinExtra::AnalyticsData;
using Lines = std::vector<Json>;

// A won level 3 as the level root and the game controller build it.
AnalyticsLevelData WonLevel() {
  // The level number is passed apart from the parameters, and their order here is the order
  // expected in the files.
  AnalyticsLevelData d(3, {{"type", "Normal"},
                           {"stacked-count", 2},
                           {"stacked-medals", "Gold,Silver"},
                           {"stacked-score", 5},
                           {"coin-eat-ratio", 0.5},
                           {"start_time", 12.5},
                           {"duration", 30.25}});
  d.SetGAProgression("Normal", "3", "unused", 5);
  return d;
}

// Builds an expected line. The extra fields follow "params" in the order given, which matters
// because the comparison is sensitive to order.
Json Line(const std::string& event, Json params, Json extra = Json::object()) {
  Json line = {{"event", event}, {"params", std::move(params)}};
  for (const auto& [key, value] : extra.items()) line[key] = value;
  return line;
}

// These values repeat what WonLevel passes to SetGAProgression, so the two have to change
// together.
Json Progression(const char* status) {
  return Line("progression", {{"status", status},
                              {"progression01", "Normal"},
                              {"progression02", "3"},
                              {"progression03", "unused"},
                              {"score", 5}});
}

// For design events without a number; those that carry a "value" are written with Line instead.
Json Design(const std::string& id) { return Line("design", {{"eventId", id}}); }

/// One custom event as all three of its back ends see it; attribution gets the text forms.
struct Custom {
  Json engine, social, attribution;
};
// The engine and social lines keep the typed values, while attribution gets strings: 1.5 stays a
// number in the first two and becomes "1.5" in the third.
Custom CustomEvent(const std::string& name, const Json& params, const Json& texts) {
  return {Line(name, params), Line(name, params), Line(name, texts)};
}

// An empty list is an expectation too: that back end must then write nothing.
struct Case {
  const char* operation;
  std::function<void()> send;
  Lines engine, social, attribution, gameAnalytics;  // the expected lines of each back end's file
};

std::vector<Case> Cases() {
  // Used by the standard level events. It has no "level" entry; the custom event below repeats the
  // same parameters and adds the level at the end.
  const Json data = WonLevel().Data();
  const Custom complete = CustomEvent("level_complete_custom",
                                      {{"type", "Normal"},
                                       {"stacked-count", 2},
                                       {"stacked-medals", "Gold,Silver"},
                                       {"stacked-score", 5},
                                       {"coin-eat-ratio", 0.5},
                                       {"start_time", 12.5},
                                       {"duration", 30.25},
                                       {"level", 3}},
                                      {{"type", "Normal"},
                                       {"stacked-count", "2"},
                                       {"stacked-medals", "Gold,Silver"},
                                       {"stacked-score", "5"},
                                       {"coin-eat-ratio", "0.5"},
                                       {"start_time", "12.5"},
                                       {"duration", "30.25"},
                                       {"level", "3"}});
  // The crash is built with 2 as its first argument and reported as level 3, so the level sent is
  // one higher than the number passed in.
  const Custom fallen =
      CustomEvent("fallen", {{"level", 3}, {"state", "Jumping"}, {"stacked", 4}, {"flipJumps", 1}, {"flips", 1.5}},
                  {{"level", "3"}, {"state", "Jumping"}, {"stacked", "4"}, {"flipJumps", "1"}, {"flips", "1.5"}});
  const Custom seek = CustomEvent("seek_rewarded_ads", {{"type", "MultiplyCoin"}}, {{"type", "MultiplyCoin"}});
  const Custom watch = CustomEvent("watch_rewarded_ads", {{"type", "SecondChance"}}, {{"type", "SecondChance"}});
  // The delay remains the number -1.0 for engine and social, but its text form loses the fraction
  // and reads "-1".
  const Custom opened =
      CustomEvent("open_app_from_noti", {{"noti", "d3"}, {"delay", -1.0}}, {{"noti", "d3"}, {"delay", "-1"}});
  // BuyContent takes the name before the category. The parameters list the category first, while
  // the design id keeps the order of the call: buy_content:Cap:Hats:2.
  const Custom bought = CustomEvent("buy_content", {{"category", "Hats"}, {"name", "Cap"}, {"index", 2}},
                                    {{"category", "Hats"}, {"name", "Cap"}, {"index", "2"}});
  const Lines none;
  // Completing a level is the one operation with two engine lines, the standard event and then the
  // custom one. Social and attribution get the custom one alone, and the design event carries the
  // level 3 as its value.
  return {
      {"LevelStart",
       [] { AnalyticsCore::LevelStart(WonLevel()); },
       {Line("level_start", data, {{"levelName", "3"}})},
       {Line("fb_mobile_level_achieved", data, {{"valueToSum", 3}})},
       none,
       {Progression("Start")}},
      {"LevelComplete",
       [] { AnalyticsCore::LevelComplete(WonLevel()); },
       {Line("level_complete", data, {{"levelName", "3"}}), complete.engine},
       {complete.social},
       {complete.attribution},
       {Progression("Complete"), Line("design", {{"eventId", "level_complete_custom"}, {"value", 3}})}},
      {"LevelFail",
       [] { AnalyticsCore::LevelFail(WonLevel()); },
       {Line("level_fail", data, {{"levelName", "3"}})},
       none,
       none,
       {Progression("Fail")}},
      {"OnCrash",
       [] { AnalyticsCore::OnCrash(AnalyticsCrashData(2, 4, "Jumping", 1, 1.5f)); },
       {fallen.engine},
       {fallen.social},
       {fallen.attribution},
       none},
      {"OrvantaRunEnd",
       [] { AnalyticsCore::OrvantaRunEnd(); },
       none,
       none,
       {Line("af_fakeImpression", {{"imp", "1"}})},
       none},
      {"TutorialStart",
       [] { AnalyticsCore::TutorialStart(); },
       {Line("tutorial_start", Json::object())},
       none,
       none,
       {Design("tutorial:start")}},
      {"TutorialCompleted",
       [] { AnalyticsCore::TutorialCompleted(); },
       {Line("tutorial_complete", Json::object())},
       none,
       none,
       {Design("tutorial:complete")}},
      {"SeekRewardedAds",
       [] { AnalyticsCore::SeekRewardedAds(RewardedAdsType::MultiplyCoin); },
       {seek.engine},
       {seek.social},
       {seek.attribution},
       {Design("seek_rewarded_ads:MultiplyCoin")}},
      {"CompleteRewardedAds",
       [] { AnalyticsCore::CompleteRewardedAds(RewardedAdsType::SecondChance); },
       {watch.engine},
       {watch.social},
       {watch.attribution},
       {Design("watch_rewarded_ads:SecondChance")}},
      {"OpenAppFromNoti",
       [] { AnalyticsCore::OpenAppFromNoti("d3", -1); },
       {opened.engine},
       {opened.social},
       {opened.attribution},
       {Design("open_app_from_noti:d3:-1")}},
      {"BuyContent",
       [] { AnalyticsCore::BuyContent("Cap", "Hats", 2); },
       {bought.engine},
       {bought.social},
       {bought.attribution},
       {Design("buy_content:Cap:Hats:2")}},
  };
}

class AnalyticsCoreTest : public services::test::ServicesFixture {
 protected:
  Lines Sink(const std::string& backend) const { return services::test::ReadSink(dir_, backend); }
};

// Ordered JSON compares key by key in order, so these also pin the order of the parameters.
TEST_F(AnalyticsCoreTest, EachOperationWritesItsExactEventsToEachBackEnd) {
  for (const Case& c : Cases()) {
    engine::Engine fresh;  // fresh back ends, so each operation writes only its own lines
    // Deleting a file that does not exist is no error, so the first round works as well, and so do
    // operations that leave some back ends without a file.
    for (const char* backend : {"engine", "social", "attribution", "gameanalytics"})
      std::filesystem::remove(dir_ / ("analytics-" + std::string(backend) + ".jsonl"));
    c.send();
    EXPECT_EQ(Sink("engine"), c.engine) << c.operation;
    EXPECT_EQ(Sink("social"), c.social) << c.operation;
    EXPECT_EQ(Sink("attribution"), c.attribution) << c.operation;
    EXPECT_EQ(Sink("gameanalytics"), c.gameAnalytics) << c.operation;
  }
}

TEST_F(AnalyticsCoreTest, InsideTheEditorOnlyStandardEventsAndTheFakeImpressionAreSent) {
  engine::BuildFlags::Set(true, false);
  // The files are not cleared between operations here, so the list below is everything the whole
  // table sent, in table order.
  for (const Case& c : Cases()) c.send();
  const Json data = WonLevel().Data();
  EXPECT_EQ(Sink("engine"),
            (Lines{Line("level_start", data, {{"levelName", "3"}}), Line("level_complete", data, {{"levelName", "3"}}),
                   Line("level_fail", data, {{"levelName", "3"}}), Line("tutorial_start", Json::object()),
                   Line("tutorial_complete", Json::object())}));
  // Even the achieved-level event of LevelStart, which social gets outside the editor, is held
  // back.
  EXPECT_TRUE(Sink("social").empty());
  EXPECT_EQ(Sink("attribution"), (Lines{Line("af_fakeImpression", {{"imp", "1"}})}));
  EXPECT_TRUE(Sink("gameanalytics").empty());
}

TEST_F(AnalyticsCoreTest, EveryRunEndSendsOneFakeImpression) {
  // Repeated calls are neither merged nor limited to one per session: five runs give five equal
  // lines.
  for (int i = 0; i < 5; ++i) AnalyticsCore::OrvantaRunEnd();
  const Lines lines = Sink("attribution");
  ASSERT_EQ(lines.size(), 5u);
  for (const Json& line : lines) EXPECT_EQ(line, Line("af_fakeImpression", {{"imp", "1"}}));
}

TEST_F(AnalyticsCoreTest, DesignEventIdsKeepAtMostFourParts) {
  struct IdCase {
    std::string key;
    std::vector<Json> parts;
    std::string id;
  };
  // The key does not count towards the limit: with five parts, a to d are kept and e is dropped
  // without an error. Numbers are joined in their text form, so -1.0 becomes "-1".
  const IdCase cases[] = {
      {"tutorial", {}, "tutorial"},
      {"k", {"a"}, "k:a"},
      {"k", {1, "b", 2.5, -1.0}, "k:1:b:2.5:-1"},
      {"k", {"a", "b", "c", "d", "e"}, "k:a:b:c:d"},
  };
  for (const IdCase& c : cases) EXPECT_EQ(AnalyticsCore::DesignEventId(c.key, c.parts), c.id);
  // The variant with a number cuts the id in the same way and leaves the value untouched.
  AnalyticsCore::DoGADesignEvent("five", 2.5f, {"a", "b", "c", "d", "e"});
  EXPECT_EQ(Sink("gameanalytics"), (Lines{Line("design", {{"eventId", "five:a:b:c:d"}, {"value", 2.5}})}));
}

TEST_F(AnalyticsCoreTest, TextFormsOfParameters) {
  // Whole floats lose their fraction, and true is written with a capital. AnalyticsFloat keeps
  // 0.3f at "0.3"; plainly widened to a double it would be 0.30000001192092896.
  const std::pair<Json, std::string> cases[] = {
      {Json(3), "3"},        {Json(-12), "-12"},
      {Json(-1.0), "-1"},    {Json(0.5), "0.5"},
      {Json(1e21), "1e+21"}, {Json("as is"), "as is"},
      {Json(true), "True"},  {Json(QuorvinExtra::AnalyticsFloat(0.3f)), "0.3"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(QuorvinExtra::AnalyticsText(value), text) << value.dump();
}

TEST_F(AnalyticsCoreTest, CustomDataAddsTheLevelWhileDataStaysWithoutIt) {
  const AnalyticsLevelData d = WonLevel();
  EXPECT_FALSE(d.Data().contains("level"));
  const Json custom = d.CustomData();
  // The level has to come last, since the expected custom events list it there and order counts in
  // the comparison.
  EXPECT_EQ(custom.back(), 3);
  EXPECT_EQ(custom.size(), d.Data().size() + 1);
  EXPECT_EQ(d.LevelString(), "3");
}

TEST_F(AnalyticsCoreTest, AnUnwritableSinkLogsOnceAndTheOtherBackEndsCarryOn) {
  std::filesystem::create_directory(dir_ / "analytics-engine.jsonl");  // a folder where the file should be
  // Drops earlier lines, so the count below covers these three operations alone.
  engine::Log::ClearRunLog();
  AnalyticsCore::TutorialStart();
  AnalyticsCore::TutorialCompleted();
  AnalyticsCore::LevelStart(WonLevel());
  int errors = 0;
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    // Matches on the file name, so an error about something else does not change the count.
    if (line.level == engine::LogLevel::Error && line.text.find("analytics-engine.jsonl") != std::string::npos)
      ++errors;
  }
  // Each of the three operations has a line for the engine file, so a sink that reported every
  // failed write would log three errors.
  EXPECT_EQ(errors, 1);
  // The two tutorial steps and the level start make three lines here, while social hears of the
  // level start alone.
  EXPECT_EQ(Sink("gameanalytics").size(), 3u);
  EXPECT_EQ(Sink("social").size(), 1u);
}

TEST_F(AnalyticsCoreTest, TheAttributionKeyIsNeverWrittenOrLogged) {
  const std::string key = "QWERTYUIOPASDFGHJKLZXC";
  // The key goes into the config before Init, so start-up is covered by the search as well as all
  // the operations sent after it.
  InstallConfig("com.example.brindlewick", key, "applovin-key");
  AnalyticsCore::Init();
  Step(3);
  for (const Case& c : Cases()) c.send();
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
  // Looks at everything in the folder and not just the attribution file, so a key that ended up in
  // another back end's output would be found too.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find(key), std::string::npos) << entry.path();
  }
}

}  // namespace
