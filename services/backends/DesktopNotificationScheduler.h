#pragma once
// Local notifications on the desktop: the pending and delivered notifications are kept in a JSON file beside
// the preferences (notifications.json in the data directory), so they survive between runs as on a device.
// A damaged file (not JSON, not a schedule, nested too deep or too large) is moved aside to
// notifications.json.corrupt-<UTC time> with a warning and the schedule starts empty; every save replaces the
// file atomically, so a full disk or a kill keeps the previous schedule. While the game runs, the changes of
// one frame (clearing and rescheduling everything at start) are written once, by Flush at the next frame. A pending
// entry is
// {"title", "body", "userInfo": {...}, "fireAt": "YYYY-MM-DDTHH:MM:SS" (local), "repeat": "none" | "weekly"}.

#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/time/LocalClock.h"
#include "services/LocalNotificationService.h"

namespace QuorvinExtra {

class DesktopNotificationScheduler : public LocalNotificationService {
 public:
  /// File name inside the data directory.
  static constexpr const char* kFileName = "notifications.json";
  /// Largest schedule file read (bytes); the game's own stays under 4 KiB.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;
  /// Deepest nesting of arrays and objects read; the game's own schedule nests 3 deep.
  static constexpr int kMaxDepth = 32;

  /// Uses `file`, or notifications.json in the data directory when empty (resolved at Init).
  explicit DesktopNotificationScheduler(std::filesystem::path file = {});
  /// Writes what is still unsaved.
  ~DesktopNotificationScheduler() override;

  void Init() override;
  bool IsInitialized() const override { return initialized_; }
  void CancelAllPending() override;
  void ClearAllDelivered() override;
  void ScheduleAt(const LocalNotificationContent& content, const engine::DateTime& fireTime) override;
  void ScheduleAfter(const LocalNotificationContent& content, int64_t delaySeconds, bool repeatWeekly) override;

  /// Delivers every pending notification due at `now`: it moves to the delivered list (a weekly one is
  /// scheduled again a week on), the desktop shows it when it has a notification command, and
  /// localNotificationDelivered tells the running game. Returns what was delivered, oldest first.
  std::vector<LocalNotificationContent> DeliverDue(const engine::DateTime& now);
  /// Delivered notifications, as they fall due while the game runs.
  engine::Event<const LocalNotificationContent&> localNotificationDelivered;
  /// Shows `content` through the desktop's notification command (notify-send), when there is one; the
  /// texts travel as separate arguments, never through a shell. False when nothing could be shown.
  static bool ShowOnDesktop(const LocalNotificationContent& content);

  /// Acts as if the player opened the game from a notification with `content` (the desktop has no tray).
  void SimulateOpened(const LocalNotificationContent& content) { localNotificationOpened.Invoke(content); }

  /// With `deferred`, changes are written by the next Flush instead of at once (the running game flushes
  /// every frame); turning it off writes what is pending.
  void SetDeferredSaves(bool deferred);
  /// Writes the schedule when it changed since the last write.
  void Flush();

  /// Notifications waiting to fire, as stored.
  const nlohmann::json& pending() const { return pending_; }
  /// Notifications already in the tray, as stored.
  const nlohmann::json& delivered() const { return delivered_; }
  /// The file the schedule is kept in (empty before Init).
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Save();
  void Write() const;
  void AddPending(const LocalNotificationContent& content, const engine::DateTime& fireTime, bool repeatWeekly);

  std::filesystem::path file_;
  nlohmann::json pending_ = nlohmann::json::array();
  nlohmann::json delivered_ = nlohmann::json::array();
  bool initialized_ = false;
  // Set when the file could neither be read nor moved aside: it is never overwritten.
  bool keepFileAlone_ = false;
  bool deferred_ = false;
  bool dirty_ = false;
};

}  // namespace QuorvinExtra
