/*
 * Drives a desktop notification scheduler over a JSON file in the fixture's data directory and
 * compares three things: its lists in memory, the file on disk and the run log. Write seeds the
 * file before Init loads it, and Read parses what the scheduler saved. Disk failures and counts of
 * saves come from the AtomicFile write hook, which is shared by the process, so a test that sets
 * it puts an empty hook back before it ends.
 */
#include "services/backends/DesktopNotificationScheduler.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/AtomicFile.h"

#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::DesktopNotificationScheduler;

class DesktopNotificationSchedulerTest : public services::test::ServicesFixture {
 protected:
  std::filesystem::path File() const { return dir_ / DesktopNotificationScheduler::kFileName; }
  void Write(const std::string& text) const { std::ofstream(File()) << text; }
  // Parses without exceptions, so a missing or damaged file gives a discarded value. Looking up a
  // key in that value throws, which fails the test.
  nlohmann::json Read() const {
    std::ifstream in(File());
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(DesktopNotificationSchedulerTest, KeepsTheScheduleBesideThePreferencesAndClearsIt) {
  // The entries carry nothing but an id; loading must keep them even without a title or fire time.
  Write(R"({"pending": [{"id": "d3"}, {"id": "daily-coin-1"}], "delivered": [{"id": "daily-coin-2"}]})");
  DesktopNotificationScheduler scheduler;
  EXPECT_FALSE(scheduler.IsInitialized());
  scheduler.Init();
  EXPECT_TRUE(scheduler.IsInitialized());
  EXPECT_EQ(scheduler.file(), File());
  EXPECT_EQ(scheduler.pending().size(), 2u);
  EXPECT_EQ(scheduler.delivered().size(), 1u);
  scheduler.ClearAllDelivered();
  EXPECT_EQ(Read()["delivered"].size(), 0u);
  EXPECT_EQ(Read()["pending"].size(), 2u);
  scheduler.CancelAllPending();
  // An emptied schedule still has both keys with empty arrays, the shape that loading insists on.
  EXPECT_EQ(Read(), (nlohmann::json{{"pending", nlohmann::json::array()}, {"delivered", nlohmann::json::array()}}));
}

// Files in the data directory other than the schedule itself.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name may vary.
    if (entry.path().filename().string().rfind("notifications.json.corrupt-", 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// Nested(3) is "[[[]]]": valid JSON whose only peculiarity is its depth.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(DesktopNotificationSchedulerTest, ADamagedScheduleIsSetAsideWholeAndRebuilt) {
  // The 40 arrays sit inside an object, a list and another object, so the limit of 32 has to hold
  // for values deep in an entry as well as at the top.
  const std::string deepUserInfo = R"({"pending": [{"userInfo": )" + Nested(40) + R"(}], "delivered": []})";
  // The string alone fills the size limit and the JSON around it goes past it. The text is
  // otherwise valid, so only its size can be the reason for refusal.
  const std::string huge =
      R"({"pending": [], "delivered": [")" + std::string(DesktopNotificationScheduler::kMaxFileBytes, 'x') + R"("]})";
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"truncated", "{\"pending\": [", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"a list", "[1, 2]", "expected {\"pending\""},
      {"pending not a list", "{\"pending\": 3, \"delivered\": []}", "expected {\"pending\""},
      {"bytes that are not UTF-8", "{\"pending\": [\"\xff\xfe\"], \"delivered\": []}", "not valid JSON"},
      {"nested 100,000 deep", Nested(100000), "nested deeper than 32"},
      {"a deep user info", deepUserInfo, "nested deeper than 32"},
      {"over a mebibyte", huge, "larger than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Log lines and set-aside files outlast a case. Both are cleared here so that the checks below
    // can expect exactly one of each.
    engine::Log::ClearRunLog();
    for (const auto& aside : AsideFiles(dir_)) std::filesystem::remove(aside);
    Write(c.bytes);
    DesktopNotificationScheduler scheduler;
    scheduler.Init();
    EXPECT_TRUE(scheduler.IsInitialized());
    EXPECT_TRUE(scheduler.pending().empty());
    EXPECT_TRUE(scheduler.delivered().empty());

    const std::vector<std::filesystem::path> aside = AsideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    // Binary mode keeps line endings and odd bytes as they are, for the byte-for-byte comparison.
    std::ifstream in(aside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    // Init moves the damaged file away but writes no replacement; a new file appears with the
    // first change.
    EXPECT_FALSE(std::filesystem::exists(File()));
    ASSERT_EQ(engine::Log::RunLog().size(), 1u);
    const engine::LogLine& line = engine::Log::RunLog()[0];
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    EXPECT_NE(line.text.find(File().string() + " is damaged (" + c.problem), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;

    // The next check schedules again into a fresh file.
    scheduler.ScheduleAfter({"Brindlewick", "Tap to come play!", {{"id", "d3"}}}, 3600, true);
    EXPECT_EQ(Read()["pending"].size(), 1u);
  }
}

TEST_F(DesktopNotificationSchedulerTest, AFailedSaveKeepsThePreviousScheduleOnDisk) {
  DesktopNotificationScheduler scheduler;
  scheduler.Init();
  scheduler.ScheduleAfter({"Brindlewick", "Tap to come play!", {{"id", "d3"}}}, 3600, true);
  const nlohmann::json before = Read();
  ASSERT_EQ(before["pending"].size(), 1u);
  // A hook that returns false makes the write fail.
  engine::AtomicFile::SetWriteHookForTesting([](size_t) { return false; });  // the disk is full
  scheduler.CancelAllPending();
  engine::AtomicFile::SetWriteHookForTesting({});
  // Memory and disk now differ: the cancellation holds for this run, while the file still has the
  // old reminder.
  EXPECT_TRUE(scheduler.pending().empty());
  EXPECT_EQ(Read(), before);
  ASSERT_FALSE(engine::Log::RunLog().empty());
  EXPECT_NE(engine::Log::RunLog().back().text.find("kept in memory"), std::string::npos);
}

TEST_F(DesktopNotificationSchedulerTest, TextThatIsNotUtf8IsSavedWithReplacementCharacters) {
  DesktopNotificationScheduler scheduler;
  scheduler.Init();
  scheduler.ScheduleAt({"Brindle\xffwick", "body", {{"id", "daily-coin-1"}}}, engine::DateTime{});
  const nlohmann::json saved = Read();
  ASSERT_EQ(saved["pending"].size(), 1u);
  // The byte 0xFF cannot occur in UTF-8. It is saved as U+FFFD, the three bytes EF BF BD, and the
  // text on both sides survives.
  EXPECT_EQ(saved["pending"][0]["title"], "Brindle\xEF\xBF\xBDwick");
}

TEST_F(DesktopNotificationSchedulerTest, AFirstRunHasNothingScheduledAndWritesNothingUntilItClears) {
  DesktopNotificationScheduler scheduler;
  scheduler.Init();
  EXPECT_TRUE(scheduler.pending().empty());
  EXPECT_FALSE(std::filesystem::exists(File()));
  // A missing file is the normal first start, not damage, so no warning is logged.
  EXPECT_TRUE(engine::Log::RunLog().empty());
}

}  // namespace

TEST_F(DesktopNotificationSchedulerTest, DeferredChangesAreWrittenOnceByTheNextFlushAndOnDestruction) {
  int writes = 0;
  engine::AtomicFile::SetWriteHookForTesting([&writes](size_t writtenSoFar) {
    // Zero bytes so far marks the first chunk, so a save counts once however many chunks it takes.
    if (writtenSoFar == 0) ++writes;  // called per chunk
    return true;
  });
  {
    // The inner scope destroys the scheduler while the counting hook is still in place, so the
    // save made on destruction is counted too.
    DesktopNotificationScheduler scheduler;
    scheduler.Init();
    scheduler.SetDeferredSaves(true);
    // What the start check does in one frame: clear everything, then schedule again.
    scheduler.ClearAllDelivered();
    scheduler.CancelAllPending();
    for (int k = 1; k <= 3; ++k)
      scheduler.ScheduleAt({"Brindlewick", "coins", {{"id", "daily-coin-" + std::to_string(k)}}}, engine::DateTime{});
    EXPECT_EQ(writes, 0);
    scheduler.Flush();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(Read()["pending"].size(), 3u);
    scheduler.Flush();  // nothing changed since
    EXPECT_EQ(writes, 1);
    scheduler.CancelAllPending();
  }
  engine::AtomicFile::SetWriteHookForTesting({});
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(Read()["pending"].empty());
}
