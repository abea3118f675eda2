#pragma once
// The JSON report a headless run writes: what happened (log lines, script problems) and what was stored
// (every preference key with its value). Format in docs/headless.md.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
class PlayRecorder;

class HeadlessReport {
 public:
  /// The report of the run so far.
  static nlohmann::json Build(engine::Engine& engine, int64_t frames, const std::vector<std::string>& scriptErrors,
                              const PlayRecorder* recorder = nullptr);
  /// Writes the report atomically (text that is not UTF-8 gets U+FFFD); false (with a message on stderr) when the
  /// file cannot be written, which then keeps whatever it held before.
  static bool Write(const nlohmann::json& report, const std::filesystem::path& file);
};
