#pragma once
// A play script for headless runs: what the player does and when, on the virtual clock. The format is in
// docs/headless.md:
//
//   {"seed": 1, "date": "2026-12-23T09:00:00", "seconds": 20,
//    "steps": [{"at": 1.0, "tap": [270, 600]}, {"at": 2.0, "hold": [270, 600], "for": 0.8},
//              {"at": 3.0, "key": "space", "for": 0.5}, {"at": 4.0, "press": "PlayButton"},
//              {"at": 5.0, "call": "OnContinuePressed"}, {"at": 6.0, "date": "2026-12-24"}]}

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "engine/time/LocalClock.h"

namespace engine {

/// One thing the player does at a moment of game time.
struct ScriptStep {
  enum class Kind { Tap, Hold, Key, Press, Call, Date };
  Kind kind = Kind::Tap;
  /// Seconds of game time from the start of the run.
  double at = 0;
  /// Tap and hold: the screen point (pixels, origin top-left).
  Vec2 position{0};
  /// Hold and key: how long the finger or key stays down (seconds).
  double duration = 0;
  /// Press: the UI element's name or path; call: the command's name; key: the key's name.
  std::string name;
  /// Date: the local date and time from then on.
  DateTime date;
};

struct HeadlessScript {
  /// Seed of the engine's random source (runs repeat exactly).
  uint32_t seed = 1;
  /// The local date and time at the start (none: the system clock).
  std::optional<DateTime> date;
  /// How long the run lasts (seconds of game time; 0 with no steps runs nothing).
  double seconds = 0;
  /// In the order of their times (stable for equal times).
  std::vector<ScriptStep> steps;

  /// Script fields: seed, date, seconds, steps (and "comment", ignored).
  static void Describe(FieldList<HeadlessScript>& f);

  /// Reads a script; every problem goes into `errors` as "file at /pointer: message". None when the file
  /// cannot be used or has any problem (a script runs as written or not at all).
  static std::optional<HeadlessScript> Load(const std::filesystem::path& file, std::vector<std::string>& errors);
  /// Reads a script from JSON (`source` names it in messages).
  static std::optional<HeadlessScript> FromJson(const nlohmann::json& j, const std::string& source,
                                                std::vector<std::string>& errors);
};

}  // namespace engine
