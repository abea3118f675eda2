#include "engine/app/HeadlessScript.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

constexpr double kMaxScriptSeconds = 24.0 * 60 * 60;

struct Reader {
  const std::string& source;
  std::vector<std::string>& errors;

  void Error(const std::string& pointer, const std::string& message) {
    errors.push_back(source + " at " + (pointer.empty() ? "/" : pointer) + ": " + message);
  }
  // Times and durations past a day of play would run without end; a seed must fit its 32 bits.
  bool Number(const nlohmann::json& j, const std::string& pointer, double& out, double min,
              double max = kMaxScriptSeconds) {
    if (!j.is_number()) {
      Error(pointer, "expected a number");
      return false;
    }
    double v = j.get<double>();
    if (!(v >= min) || v > max) {
      char text[96];
      std::snprintf(text, sizeof text, v > max ? "expected a number not above %.10g" : "expected a number not below %g",
                    v > max ? max : min);
      Error(pointer, text);
      return false;
    }
    out = v;
    return true;
  }
  bool Point(const nlohmann::json& j, const std::string& pointer, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      Error(pointer, "expected a screen point [x, y] in pixels");
      return false;
    }
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  bool Date(const nlohmann::json& j, const std::string& pointer, DateTime& out) {
    if (!j.is_string() || !DateTime::Parse(j.get<std::string>(), out)) {
      Error(pointer, "expected a date \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\"");
      return false;
    }
    return true;
  }
};

}  // namespace

std::optional<HeadlessScript> HeadlessScript::Load(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors) {
  std::ifstream in(file);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false, true);
  if (j.is_discarded()) {
    errors.push_back(file.string() + ": not valid JSON");
    return std::nullopt;
  }
  return FromJson(j, file.string(), errors);
}

std::optional<HeadlessScript> HeadlessScript::FromJson(const nlohmann::json& j, const std::string& source,
                                                       std::vector<std::string>& errors) {
  Reader r{source, errors};
  if (!j.is_object()) {
    r.Error("", "a script is an object with \"steps\"");
    return std::nullopt;
  }
  HeadlessScript s;
  const size_t errorsBefore = errors.size();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string key = it.key();
    const std::string ptr = "/" + key;
    if (key == "seed") {
      double v = 0;
      if (r.Number(*it, ptr, v, 0, 4294967295.0)) s.seed = static_cast<uint32_t>(v);
    } else if (key == "date") {
      DateTime d;
      if (r.Date(*it, ptr, d)) s.date = d;
    } else if (key == "seconds") {
      r.Number(*it, ptr, s.seconds, 0);
    } else if (key != "steps" && key != "comment") {
      r.Error(ptr, "unknown key \"" + key + "\" (seed, date, seconds, steps)");
    }
  }
  if (j.contains("steps")) {
    const nlohmann::json& steps = j["steps"];
    if (!steps.is_array()) {
      r.Error("/steps", "expected a list of steps");
    } else {
      for (size_t i = 0; i < steps.size(); ++i) {
        const std::string ptr = "/steps/" + std::to_string(i);
        const nlohmann::json& e = steps[i];
        ScriptStep step;
        if (!e.is_object() || !e.contains("at")) {
          r.Error(ptr, "a step is an object with \"at\" (seconds) and one action");
          continue;
        }
        if (!r.Number(e["at"], ptr + "/at", step.at, 0)) continue;
        bool ok = true;
        if (e.contains("tap")) {
          step.kind = ScriptStep::Kind::Tap;
          ok = r.Point(e["tap"], ptr + "/tap", step.position);
        } else if (e.contains("hold")) {
          step.kind = ScriptStep::Kind::Hold;
          ok = r.Point(e["hold"], ptr + "/hold", step.position) &&
               r.Number(e.value("for", nlohmann::json()), ptr + "/for", step.duration, 0);
        } else if (e.contains("key")) {
          step.kind = ScriptStep::Kind::Key;
          if (e["key"] != "space") {
            r.Error(ptr + "/key", "the only key is \"space\"");
            ok = false;
          }
          step.name = "space";
          ok = ok && r.Number(e.value("for", nlohmann::json(0.0)), ptr + "/for", step.duration, 0);
        } else if (e.contains("press") || e.contains("call")) {
          const bool press = e.contains("press");
          step.kind = press ? ScriptStep::Kind::Press : ScriptStep::Kind::Call;
          const nlohmann::json& name = press ? e["press"] : e["call"];
          if (!name.is_string() || name.get<std::string>().empty()) {
            r.Error(ptr + (press ? "/press" : "/call"), "expected a name");
            ok = false;
          } else {
            step.name = name.get<std::string>();
          }
        } else if (e.contains("date")) {
          step.kind = ScriptStep::Kind::Date;
          ok = r.Date(e["date"], ptr + "/date", step.date);
        } else {
          r.Error(ptr, "no action: use tap, hold, key, press, call or date");
          ok = false;
        }
        if (ok) s.steps.push_back(step);
      }
    }
  }
  std::stable_sort(s.steps.begin(), s.steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  // A run lasts at least until its last step has played out.
  for (const ScriptStep& step : s.steps) s.seconds = std::max(s.seconds, step.at + step.duration + 0.1);
  if (errors.size() != errorsBefore) return std::nullopt;
  return s;
}

}  // namespace engine
