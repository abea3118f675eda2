#include "services/backends/DesktopNotificationScheduler.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"

namespace QuorvinExtra {
namespace {

const char* const kTag = "Notifications: ";

}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopNotificationScheduler::Init() {
  if (initialized_) return;
  if (file_.empty()) file_ = engine::DataDirectory::Path() / kFileName;
  Load();
  // Reading a small local file is the whole start-up, so the service is ready as soon as it returns.
  initialized_ = true;
}

void DesktopNotificationScheduler::CancelAllPending() {
  pending_ = nlohmann::json::array();
  Save();
}

void DesktopNotificationScheduler::ClearAllDelivered() {
  delivered_ = nlohmann::json::array();
  Save();
}

void DesktopNotificationScheduler::ScheduleAt(const LocalNotificationContent& content,
                                              const engine::DateTime& fireTime) {
  AddPending(content, fireTime, false);
}

void DesktopNotificationScheduler::ScheduleAfter(const LocalNotificationContent& content, int64_t delaySeconds,
                                                 bool repeatWeekly) {
  AddPending(content, engine::LocalClock::Now().AddSeconds(delaySeconds), repeatWeekly);
}

void DesktopNotificationScheduler::AddPending(const LocalNotificationContent& content, const engine::DateTime& fireTime,
                                              bool repeatWeekly) {
  pending_.push_back({{"title", content.title},
                      {"body", content.body},
                      {"userInfo", content.userInfo},
                      {"fireAt", fireTime.ToString()},
                      {"repeat", repeatWeekly ? "weekly" : "none"}});
  Save();
}

void DesktopNotificationScheduler::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // first run: nothing scheduled yet
  std::ifstream in(file_);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  const bool sound = doc.is_object() && doc.value("pending", nlohmann::json()).is_array() &&
                     doc.value("delivered", nlohmann::json()).is_array();
  if (!sound) {
    // A reminder is not worth refusing to start over: drop the schedule, the next check rebuilds it.
    engine::Log::Warning(std::string(kTag) + file_.string() +
                         " is damaged (expected {\"pending\": [...], \"delivered\": [...]}); starting with no "
                         "scheduled notifications");
    return;
  }
  pending_ = doc["pending"];
  delivered_ = doc["delivered"];
}

void DesktopNotificationScheduler::Save() const {
  if (file_.empty()) return;  // not initialised: nothing was loaded, so nothing may be overwritten
  std::ofstream out(file_, std::ios::trunc);
  out << nlohmann::json{{"pending", pending_}, {"delivered", delivered_}}.dump(2) << '\n';
  if (!out)
    engine::Log::Warning(std::string(kTag) + "cannot write " + file_.string() + "; the schedule is kept in memory");
}

}  // namespace QuorvinExtra
