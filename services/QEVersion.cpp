#include "services/QEVersion.h"

#include <cstdlib>

#include "engine/app/BuildFlags.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/PlatformServices.h"
#include "services/TextFetcher.h"
#include "toolkit/SuperLog.h"

namespace QuorvinExtra {
namespace {

// "Once per run" lives with the engine, which is one run (and one test).
struct VersionCheckState : engine::EngineService {
  bool checked = false;
};

std::string Trimmed(const std::string& s) {
  const char* space = " \t\r\n";
  const size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

void QEVersion::CheckVersion() {
  if (!engine::BuildFlags::IsEditor()) return;
  VersionCheckState& state = engine::Engine::Current().Service<VersionCheckState>();
  if (state.checked) return;
  state.checked = true;
  const char* endpoint = std::getenv(kEndpointVariable);
  if (!endpoint || !*endpoint) return;
  std::string error;
  const bool started = PlatformServices::Current().textFetcher().Fetch(
      endpoint,
      [](const std::string& answer) {
        // A text file ends with a line break that is not part of the version.
        const std::string version = Trimmed(answer);
        if (!version.empty() && version != kVersion) {
          SuperLog::Log("QuorvinExtra package out of date. Please update to " + version);
        }
      },
      &error);
  if (!started) engine::Log::Error("QEVersion: the version request could not start: " + error);
}

}  // namespace QuorvinExtra
