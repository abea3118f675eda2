#include "services/backends/DesktopNotificationScheduler.h"

#include <fstream>

#include "tests/services/ServicesFixture.h"

namespace {

using QuorvinExtra::DesktopNotificationScheduler;

class DesktopNotificationSchedulerTest : public services::test::ServicesFixture {
 protected:
  std::filesystem::path File() const { return dir_ / DesktopNotificationScheduler::kFileName; }
  void Write(const std::string& text) const { std::ofstream(File()) << text; }
  nlohmann::json Read() const {
    std::ifstream in(File());
    return nlohmann::json::parse(in, nullptr, false);
  }
};

TEST_F(DesktopNotificationSchedulerTest, KeepsTheScheduleBesideThePreferencesAndClearsIt) {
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
  EXPECT_EQ(Read(), (nlohmann::json{{"pending", nlohmann::json::array()}, {"delivered", nlohmann::json::array()}}));
}

TEST_F(DesktopNotificationSchedulerTest, ADamagedScheduleIsReplacedByAnEmptyOne) {
  for (const char* damaged : {"{\"pending\": [", "[1, 2]", "{\"pending\": 3, \"delivered\": []}"}) {
    engine::Log::ClearRunLog();
    Write(damaged);
    DesktopNotificationScheduler scheduler;
    scheduler.Init();
    EXPECT_TRUE(scheduler.IsInitialized()) << damaged;
    EXPECT_TRUE(scheduler.pending().empty()) << damaged;
    ASSERT_EQ(engine::Log::RunLog().size(), 1u) << damaged;
    EXPECT_EQ(engine::Log::RunLog()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(engine::Log::RunLog()[0].text.find("is damaged"), std::string::npos);
  }
}

TEST_F(DesktopNotificationSchedulerTest, AFirstRunHasNothingScheduledAndWritesNothingUntilItClears) {
  DesktopNotificationScheduler scheduler;
  scheduler.Init();
  EXPECT_TRUE(scheduler.pending().empty());
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(engine::Log::RunLog().empty());
}

}  // namespace
