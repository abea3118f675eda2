#pragma once
// What the bot does in one cheerleader's attempt after her run: for each flight (the launch off the run,
// then every throw by a device) when to hold and for how long, and how long to wait before the tap that
// lets go of a swing bar. Times are seconds of game time from the moment the flight starts.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class HoldSchedule {
 public:
  /// The player's input during one flight.
  struct Flight {
    /// Seconds from the launch to the finger going down (>= 0).
    float holdStart = 0;
    /// Seconds the finger stays down (0: no hold in this flight).
    float holdFor = 0;
    /// Seconds from a swing bar's grab to the releasing tap.
    float tapAfter = 0.6f;
  };

  /// One entry per flight, in order; flights past the end get no input.
  std::vector<Flight> flights;

  /// The flight's input, or an idle flight past the end.
  Flight At(size_t flight) const { return flight < flights.size() ? flights[flight] : Flight{0, 0, 0.6f}; }
  /// The schedule as JSON: [{"holdStart": s, "holdFor": s, "tapAfter": s}, ...].
  nlohmann::json ToJson() const;
  /// A schedule read back from ToJson's form; false (and `out` untouched) when `json` is not of that form.
  static bool FromJson(const nlohmann::json& json, HoldSchedule& out);
  /// A short text, "0.20+0.90 0.10+1.10" (start+duration per flight).
  std::string ToString() const;
};
