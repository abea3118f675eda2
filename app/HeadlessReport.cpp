#include "app/HeadlessReport.h"

#include <cstdio>
#include <fstream>

#include "app/PlayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file);
  if (!out) {
    std::fprintf(stderr, "brindlewick: cannot write the report to %s\n", file.string().c_str());
    return false;
  }
  out << report.dump(2) << "\n";
  return static_cast<bool>(out);
}
