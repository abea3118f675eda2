#include "app/HeadlessReport.h"

#include <cstdio>

#include "app/PlayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"

nlohmann::json HeadlessReport::Build(engine::Engine& engine, int64_t frames,
                                     const std::vector<std::string>& scriptErrors, const PlayRecorder* recorder) {
  nlohmann::json report;
  report["frames"] = frames;
  report["gameTime"] = engine.time().time;
  report["scriptErrors"] = scriptErrors;
  nlohmann::json log = nlohmann::json::array();
  for (const engine::LogLine& line : engine::Log::RunLog()) {
    const char* level = line.level == engine::LogLevel::Info      ? "info"
                        : line.level == engine::LogLevel::Warning ? "warning"
                                                                  : "error";
    log.push_back({{"level", level}, {"text", line.text}});
  }
  report["log"] = std::move(log);
  nlohmann::json prefs = nlohmann::json::object();
  if (engine::PrefStore* store = engine::PlayerPrefs::Store()) {
    for (const auto& entry : store->All()) {
      std::visit([&](const auto& v) { prefs[entry.key] = v; }, entry.value);
    }
  }
  report["prefs"] = std::move(prefs);
  report["levels"] = recorder ? recorder->ToJson() : nlohmann::json::array();
  return report;
}

bool HeadlessReport::Write(const nlohmann::json& report, const std::filesystem::path& file) {
  // Log lines may carry any bytes (a file name, a damaged value): they are kept with U+FFFD in their place rather
  // than failing the whole report. The text is complete before the file is touched, and replaced atomically.
  const std::string text = report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string error;
  if (!engine::AtomicFile::Write(file, text, &error)) {
    std::fprintf(stderr, "brindlewick: cannot write the report: %s\n", error.c_str());
    return false;
  }
  return true;
}
