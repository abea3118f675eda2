// A play script from hostile JSON: read as the headless runner reads it (every problem listed, nothing run).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/HeadlessScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::LoadReport report;
  std::optional<nlohmann::json> doc = fuzz::ParseJson(data, size, report);
  if (!doc) return 0;
  std::vector<std::string> errors;
  std::optional<engine::HeadlessScript> script = engine::HeadlessScript::FromJson(*doc, "fuzz.json", errors);
  if (script) {
    for (const engine::ScriptStep& step : script->steps) {
      if (step.kind == engine::ScriptStep::Kind::Date) (void)step.date.ToString();
    }
    if (script->date) (void)script->date->ToString();
  }
  return 0;
}
