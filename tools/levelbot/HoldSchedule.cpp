/*
 * Carries a schedule between its flights, its JSON form and a short text, with reading as strict
 * as writing is plain: one bad flight rejects the whole schedule.
 */
#include "tools/levelbot/HoldSchedule.h"

#include <cmath>
#include <cstdio>
#include <utility>

nlohmann::json HoldSchedule::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const Flight& f : flights) {
    out.push_back({{"holdStart", f.holdStart}, {"holdFor", f.holdFor}, {"tapAfter", f.tapAfter}});
  }
  return out;
}

bool HoldSchedule::FromJson(const nlohmann::json& json, HoldSchedule& out) {
  if (!json.is_array()) return false;
  // Filled on the side and moved to the caller only once every flight has passed, so a failure at
  // the third flight leaves no half-read schedule behind.
  HoldSchedule read;
  for (const nlohmann::json& f : json) {
    if (!f.is_object()) return false;
    Flight flight;
    float* fields[] = {&flight.holdStart, &flight.holdFor, &flight.tapAfter};
    const char* names[] = {"holdStart", "holdFor", "tapAfter"};
    for (size_t i = 0; i < 3; ++i) {
      const auto it = f.find(names[i]);
      if (it == f.end() || !it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) return false;
      *fields[i] = it->get<float>();
    }
    read.flights.push_back(flight);
  }
  out = std::move(read);
  return true;
}

// The tap is left out, so two schedules differing only in tapAfter give the same text.
std::string HoldSchedule::ToString() const {
  std::string text;
  for (const Flight& f : flights) {
    char piece[48];
    std::snprintf(piece, sizeof piece, "%.2f+%.2f", static_cast<double>(f.holdStart), static_cast<double>(f.holdFor));
    if (!text.empty()) text += ' ';
    text += piece;
  }
  return text;
}
