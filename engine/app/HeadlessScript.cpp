/*
 * Turns a JSON play script into a list of steps ordered by time, and describes how to write one
 * back. Load parses the file and passes the JSON to FromJson, which reads it through the field
 * list set up in HeadlessScript::Describe. Each step is read through a second field list, that of
 * StepEntry, which also counts the actions it meets. Problems gather in a LoadReport while reading
 * goes on, so one pass can report several, and a single issue is enough to reject the script.
 */
#include "engine/app/HeadlessScript.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/assets/ValueCodec.h"

namespace engine {
namespace {

constexpr const char* kActions = "tap, hold, key, press, call or date";

// Times and durations past a day of play would run without end.
constexpr double kMaxScriptSeconds = 24.0 * 60 * 60;
// A seed is 32 bits.
constexpr double kMaxSeed = 4294967295.0;

// Reads a number from 0 to max, both included. On failure the problem is reported and out keeps
// its old value.
bool ReadNumber(double& out, const nlohmann::json& j, const LoadContext& ctx, double max) {
  double v = 0;
  if (!ValueCodec::Read(v, j, ctx)) return false;
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(v >= 0)) {
    ctx.Error("expected a number not below 0, got " + LoadContext::Describe(j));
    return false;
  }
  if (v > max) {
    char text[64];
    // Ten significant digits are enough to print the largest seed in full as 4294967295; plain %g
    // would round it to 4.29497e+09.
    std::snprintf(text, sizeof text, "expected a number not above %.10g", max);
    ctx.Error(text);
    return false;
  }
  out = v;
  return true;
}

bool ReadSeconds(double& out, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadNumber(out, j, ctx, kMaxScriptSeconds);
}

bool ReadDate(DateTime& out, const nlohmann::json& j, const LoadContext& ctx) {
  if (!j.is_string() || !DateTime::Parse(j.get<std::string>(), out)) {
    ctx.Error("expected a date \"YYYY-MM-DD\" or \"YYYY-MM-DDTHH:MM:SS\", got " + LoadContext::Describe(j));
    return false;
  }
  return true;
}

// Gives the long form that ReadDate's message asks for, such as 2026-12-23T09:00:00, with the time
// written even when it is midnight.
std::string DateText(const DateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return text;
}

// A step as written: the step, and what reading it found out.
struct StepEntry {
  // Must stay the first member: the steps writer builds an entry as StepEntry{step}, which fills
  // members by position.
  ScriptStep step;
  /// Action keys seen (one is right).
  int actions = 0;

  static void Describe(FieldList<StepEntry>& f);
};

// A step's action: the key sets the kind (a second action in one step is a mistake) and reads its value.
using ActionReader = bool (*)(ScriptStep&, const nlohmann::json&, const LoadContext&);

// The kind and the value reader are template arguments, so each action key gets a plain function
// of its own to hand to AddCustom.
template <ScriptStep::Kind kKind, ActionReader kRead>
bool ReadAction(StepEntry& e, const nlohmann::json& j, const LoadContext& ctx) {
  // Counted before the value is read, so an action with a bad value still counts. A step with
  // "tap": "x" is then reported for its point only, not also for having no action.
  if (++e.actions > 1) {
    ctx.Error("a step has one action; this one has another already");
    return false;
  }
  e.step.kind = kKind;
  return kRead(e.step, j, ctx);
}

// Every action key has a writer and all of them see the same step. The one whose kind matches
// gives the value; the others give null, meaning there is nothing to write.
template <ScriptStep::Kind kKind>
nlohmann::json WriteAction(const StepEntry& e, const WriteContext&) {
  const ScriptStep& s = e.step;
  if (s.kind != kKind) return nullptr;
  switch (kKind) {
    case ScriptStep::Kind::Tap:
    case ScriptStep::Kind::Hold: return ValueCodec::Write(s.position);
    case ScriptStep::Kind::Date: return DateText(s.date);
    case ScriptStep::Kind::Key:
    case ScriptStep::Kind::Press:
    case ScriptStep::Kind::Call: return s.name;
  }
  return nullptr;
}

bool ReadPoint(ScriptStep& step, const nlohmann::json& j, const LoadContext& ctx) {
  // The element types are checked first because get<float> throws on a string or an object. The
  // size must be exactly 2, so [270, 600, 1] is refused.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    ctx.Expected("a screen point [x, y] in pixels", j);
    return false;
  }
  step.position = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool ReadName(ScriptStep& step, const nlohmann::json& j, const LoadContext& ctx) {
  // The string test has to come first, since get_ref throws when the JSON holds another type.
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
    ctx.Expected("a name", j);
    return false;
  }
  step.name = j.get<std::string>();
  return true;
}

bool ReadKey(ScriptStep& step, const nlohmann::json& j, const LoadContext& ctx) {
  // Compares as JSON, so a number or a list is simply unequal and gets the same message as a wrong
  // key name.
  if (j != "space") {
    ctx.Error("the only key is \"space\", got " + LoadContext::Describe(j));
    return false;
  }
  step.name = "space";
  return true;
}

bool ReadStepDate(ScriptStep& step, const nlohmann::json& j, const LoadContext& ctx) {
  return ReadDate(step.date, j, ctx);
}

void StepEntry::Describe(FieldList<StepEntry>& f) {
  using Kind = ScriptStep::Kind;
  // Lists the keys a step may have. The six action keys share ReadAction and so share its check
  // for a second action, while "at" and "for" do not count as actions.
  f.AddCustom(
       "at",
       [](StepEntry& e, const nlohmann::json& j, const LoadContext& ctx) { return ReadSeconds(e.step.at, j, ctx); },
       [](const StepEntry& e, const WriteContext&) { return nlohmann::json(e.step.at); })
      .AddCustom("tap", ReadAction<Kind::Tap, ReadPoint>, WriteAction<Kind::Tap>)
      .AddCustom("hold", ReadAction<Kind::Hold, ReadPoint>, WriteAction<Kind::Hold>)
      .AddCustom("key", ReadAction<Kind::Key, ReadKey>, WriteAction<Kind::Key>)
      .AddCustom("press", ReadAction<Kind::Press, ReadName>, WriteAction<Kind::Press>)
      .AddCustom("call", ReadAction<Kind::Call, ReadName>, WriteAction<Kind::Call>)
      .AddCustom("date", ReadAction<Kind::Date, ReadStepDate>, WriteAction<Kind::Date>)
      .AddCustom(
          "for",
          [](StepEntry& e, const nlohmann::json& j, const LoadContext& ctx) {
            return ReadSeconds(e.step.duration, j, ctx);
          },
          [](const StepEntry& e, const WriteContext&) {
            // Only holds and keys have a duration worth writing; other kinds give null.
            return e.step.kind == ScriptStep::Kind::Hold || e.step.kind == ScriptStep::Kind::Key
                       ? nlohmann::json(e.step.duration)
                       : nlohmann::json();
          });
}

}  // namespace

void HeadlessScript::Describe(FieldList<HeadlessScript>& f) {
  f.AddCustom(
       "seed",
       [](HeadlessScript& s, const nlohmann::json& j, const LoadContext& ctx) {
         // Read as a double, which holds every 32-bit whole number exactly. The kMaxSeed limit
         // must be checked before the cast, because converting a double outside the range of
         // uint32_t is undefined.
         double v = 0;
         if (!ReadNumber(v, j, ctx, kMaxSeed)) return false;
         s.seed = static_cast<uint32_t>(v);
         return true;
       },
       [](const HeadlessScript& s, const WriteContext&) { return nlohmann::json(s.seed); })
      .AddCustom(
          "date",
          [](HeadlessScript& s, const nlohmann::json& j, const LoadContext& ctx) {
            // Read into a local first, so a bad date leaves the optional unset instead of holding
            // a half-read value.
            DateTime d;
            if (!ReadDate(d, j, ctx)) return false;
            s.date = d;
            return true;
          },
          [](const HeadlessScript& s, const WriteContext&) {
            return s.date ? nlohmann::json(DateText(*s.date)) : nlohmann::json();
          })
      .AddCustom(
          "seconds",
          [](HeadlessScript& s, const nlohmann::json& j, const LoadContext& ctx) {
            return ReadSeconds(s.seconds, j, ctx);
          },
          [](const HeadlessScript& s, const WriteContext&) { return nlohmann::json(s.seconds); })
      .AddCustom(
          "steps",
          [](HeadlessScript& s, const nlohmann::json& j, const LoadContext& ctx) {
            if (!j.is_array()) {
              ctx.Expected("a list of steps", j);
              return false;
            }
            for (size_t i = 0; i < j.size(); ++i) {
              const LoadContext at = ctx.Child(i);
              // Remembers how many issues the report has so far. If earlier steps left 2, this
              // step is kept only when the count is still 2 after reading it.
              const size_t before = at.report().issues().size();
              // A step's time defaults to 0, so without this check a step that lacks "at" would
              // count as due at the very start.
              if (!j[i].is_object() || !j[i].contains("at")) {
                at.Error("a step is an object with \"at\" (seconds) and one action");
                continue;
              }
              // A fresh entry for each step, so the action count starts again at 0.
              StepEntry entry;
              FieldList<StepEntry>::Of().Read(entry, j[i], at);
              if (entry.actions == 0) at.Error(std::string("no action: use ") + kActions);
              // Without "for" the duration would stay 0 and the hold would act like a tap. A key
              // may leave it out and is then a short press.
              if (entry.step.kind == ScriptStep::Kind::Hold && !j[i].contains("for")) {
                at.Child("for").Error("a hold needs \"for\": the seconds the finger stays down");
              }
              if (at.report().issues().size() == before) s.steps.push_back(entry.step);
            }
            // True even when steps were dropped: their issues are in the report, and FromJson
            // rejects the script because of them.
            return true;
          },
          [](const HeadlessScript& s, const WriteContext& ctx) {
            nlohmann::json list = nlohmann::json::array();
            for (const ScriptStep& step : s.steps) {
              nlohmann::json e = nlohmann::json::object();
              for (auto& [key, value] : FieldList<StepEntry>::Of().Write(StepEntry{step}, ctx).items()) {
                if (!value.is_null()) e[key] = value;
              }
              list.push_back(e);
            }
            return list;
          })
      // Writers of scripts annotate them; the note is not an instruction.
      .AddCustom(
          "comment", [](HeadlessScript&, const nlohmann::json&, const LoadContext&) { return true; },
          [](const HeadlessScript&, const WriteContext&) { return nlohmann::json(); });
}

std::optional<HeadlessScript> HeadlessScript::Load(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors) {
  LoadReport report;
  report.SetLogging(false);
  JsonFile::Result doc = JsonFile::Load(file, report);
  // Covers both a missing file and bad syntax; what the loader reported becomes the caller's
  // errors.
  if (!doc.json) {
    for (const LoadIssue& issue : report.issues()) errors.push_back(issue.ToString());
    return std::nullopt;
  }
  return FromJson(*doc.json, file.string(), errors);
}

// Appends to errors without clearing it, so a caller can collect the problems of several scripts.
// On success the steps are sorted and the length is stretched where needed: with "seconds" 2 and a
// last hold at 2.0 for 0.8, the run lasts 2.0 + 0.8 + 0.1 = 2.9 seconds.
std::optional<HeadlessScript> HeadlessScript::FromJson(const nlohmann::json& j, const std::string& source,
                                                       std::vector<std::string>& errors) {
  LoadReport report;
  // The caller prints the problems (and stops); a script with any problem does not run.
  report.SetLogging(false);
  const LoadContext ctx(report, source);
  if (!j.is_object()) {
    ctx.Error("a script is an object with \"steps\"");
  }
  HeadlessScript s;
  // Anything but an object is not read at all; the error added above then leads to the same
  // rejection as a bad field.
  if (j.is_object()) FieldList<HeadlessScript>::Of().Read(s, j, ctx);
  for (const LoadIssue& issue : report.issues()) errors.push_back(issue.ToString());
  if (!report.issues().empty()) return std::nullopt;
  // ScriptRunner walks the steps with one index and stops at the first that is not yet due, so the
  // times must not go down. The stable sort keeps steps of equal time in the order they were
  // written.
  std::stable_sort(s.steps.begin(), s.steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
  // A run lasts at least until its last step has played out.
  for (const ScriptStep& step : s.steps) s.seconds = std::max(s.seconds, step.at + step.duration + 0.1);
  return s;
}

}  // namespace engine
