#include "services/backends/DesktopNotificationScheduler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefFileQuarantine.h"

extern char** environ;

namespace QuorvinExtra {
namespace {

const char* const kTag = "Notifications: ";

// Returns the document, or nothing with *problem saying why the file is not a schedule ("" when it could not be
// read at all). Nesting and size are bounded before anything is built, so no file can exhaust the stack or the
// memory.
std::optional<nlohmann::json> ReadSchedule(const std::filesystem::path& file, std::string* problem) {
  using Limits = DesktopNotificationScheduler;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  bytes.resize(Limits::kMaxFileBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > Limits::kMaxFileBytes) {
    *problem = "larger than " + std::to_string(Limits::kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event,
                                                                  nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= Limits::kMaxDepth) tooDeep = true;
    return !tooDeep;  // what is discarded is never built, so the rest of the file only costs a scan
  };
  nlohmann::json doc = nlohmann::json::parse(bytes, limitDepth, false);
  if (tooDeep) {
    *problem = "nested deeper than " + std::to_string(Limits::kMaxDepth) + " levels";
    return std::nullopt;
  }
  if (doc.is_discarded()) {
    *problem = "not valid JSON";
    return std::nullopt;
  }
  const bool sound = doc.is_object() && doc.value("pending", nlohmann::json()).is_array() &&
                     doc.value("delivered", nlohmann::json()).is_array();
  if (!sound) {
    *problem = "expected {\"pending\": [...], \"delivered\": [...]}";
    return std::nullopt;
  }
  return doc;
}

}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(std::filesystem::path file) : file_(std::move(file)) {}

void DesktopNotificationScheduler::Init() {
  if (initialized_) return;
  if (file_.empty()) file_ = engine::DataDirectory::Path() / kFileName;
  // A save cut short by a kill leaves its temporary file; the schedule itself is whole either way.
  engine::AtomicFile::RemoveLeftovers(file_);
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

std::vector<LocalNotificationContent> DesktopNotificationScheduler::DeliverDue(const engine::DateTime& now) {
  std::vector<LocalNotificationContent> due;
  if (!initialized_ || !pending_.is_array()) return due;
  const int64_t nowSeconds = now.SecondsSinceEpoch();
  constexpr int64_t kWeek = 7 * 24 * 60 * 60;
  nlohmann::json stillPending = nlohmann::json::array();
  for (nlohmann::json& entry : pending_) {
    engine::DateTime fire;
    if (!entry.is_object() || !engine::DateTime::Parse(entry.value("fireAt", std::string()), fire) ||
        fire.SecondsSinceEpoch() > nowSeconds) {
      stillPending.push_back(entry);  // not due, or not ours to judge: kept as it is
      continue;
    }
    LocalNotificationContent content;
    content.title = entry.value("title", std::string());
    content.body = entry.value("body", std::string());
    if (const auto info = entry.find("userInfo"); info != entry.end() && info->is_object()) {
      for (const auto& [key, value] : info->items()) {
        if (value.is_string()) content.userInfo[key] = value.get<std::string>();
      }
    }
    due.push_back(content);
    delivered_.push_back({{"title", content.title},
                          {"body", content.body},
                          {"userInfo", entry["userInfo"]},
                          {"deliveredAt", now.ToString()}});
    if (entry.value("repeat", std::string()) == "weekly") {
      // A game closed for weeks delivers one reminder, then waits for the next week's.
      int64_t next = fire.SecondsSinceEpoch();
      while (next <= nowSeconds) next += kWeek;
      entry["fireAt"] = fire.AddSeconds(next - fire.SecondsSinceEpoch()).ToString();
      stillPending.push_back(entry);
    }
  }
  if (due.empty()) return due;
  pending_ = std::move(stillPending);
  Save();
  for (const LocalNotificationContent& content : due) {
    ShowOnDesktop(content);
    localNotificationDelivered.Invoke(content);
  }
  return due;
}

bool DesktopNotificationScheduler::ShowOnDesktop(const LocalNotificationContent& content) {
  // Scripted and test runs stay off the player's desktop.
  if (std::getenv("BRINDLEWICK_NO_DESKTOP_NOTIFICATIONS")) return false;
  std::vector<std::string> args = {"notify-send", "--app-name=Brindlewick", "--", content.title, content.body};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void DesktopNotificationScheduler::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // first run: nothing scheduled yet
  std::string problem;
  const std::optional<nlohmann::json> doc = ReadSchedule(file_, &problem);
  if (doc) {
    pending_ = (*doc)["pending"];
    delivered_ = (*doc)["delivered"];
    return;
  }
  if (problem.empty()) {
    // Unreadable but maybe sound (permissions): keep it, and keep the schedule in memory only.
    engine::Log::Warning(std::string(kTag) + "cannot read " + file_.string() +
                         "; the schedule is kept in memory and the file is left alone");
    keepFileAlone_ = true;
    return;
  }
  // A reminder is not worth refusing to start over: the file goes aside, byte for byte, for whoever wants to look,
  // and the game's notification check at start schedules everything again.
  std::string moveError;
  const std::optional<std::filesystem::path> aside = engine::PrefFileQuarantine::MoveAside(file_, &moveError);
  if (!aside) {
    engine::Log::Warning(std::string(kTag) + file_.string() + " is damaged (" + problem +
                         ") and cannot be moved aside (" + moveError +
                         "); starting with no scheduled notifications, kept in memory only");
    keepFileAlone_ = true;
    return;
  }
  engine::Log::Warning(std::string(kTag) + file_.string() + " is damaged (" + problem + "); moved it to " +
                       aside->string() + " and started with no scheduled notifications");
}

DesktopNotificationScheduler::~DesktopNotificationScheduler() { Flush(); }

void DesktopNotificationScheduler::SetDeferredSaves(bool deferred) {
  deferred_ = deferred;
  if (!deferred_) Flush();
}

void DesktopNotificationScheduler::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  Write();
}

void DesktopNotificationScheduler::Save() {
  dirty_ = true;
  if (!deferred_) Flush();
}

void DesktopNotificationScheduler::Write() const {
  // Not initialised, nothing was loaded, so nothing may be overwritten; or the file must stay as found.
  if (file_.empty() || keepFileAlone_) return;
  const std::string bytes = nlohmann::json{{"pending", pending_}, {"delivered", delivered_}}.dump(
                                2, ' ', false, nlohmann::json::error_handler_t::replace) +
                            '\n';
  std::string error;
  if (!engine::AtomicFile::Write(file_, bytes, &error))
    engine::Log::Warning(std::string(kTag) + error + "; the schedule is kept in memory");
}

}  // namespace QuorvinExtra
