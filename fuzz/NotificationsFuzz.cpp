// A hostile notifications.json in the data directory: the scheduler starts on it (a damaged file is moved
// aside), then schedules, cancels and clears as the game's start check does, saving each time.

#include <cstdint>
#include <fstream>

#include "engine/time/LocalClock.h"
#include "fuzz/FuzzSupport.h"
#include "services/LocalNotificationContent.h"
#include "services/backends/DesktopNotificationScheduler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::filesystem::path dir = fuzz::FreshFolder("notifications");
  const std::filesystem::path file = dir / QuorvinExtra::DesktopNotificationScheduler::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  QuorvinExtra::DesktopNotificationScheduler scheduler(file);
  scheduler.Init();
  QuorvinExtra::LocalNotificationContent content;
  content.title = "Come back";
  content.body = "Your squad misses you";
  scheduler.ScheduleAfter(content, 3600, true);
  scheduler.ScheduleAt(content, engine::LocalClock::Now());
  (void)scheduler.pending().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  scheduler.CancelAllPending();
  scheduler.ClearAllDelivered();

  // What was saved reads back whole.
  QuorvinExtra::DesktopNotificationScheduler again(file);
  again.Init();
  return 0;
}
