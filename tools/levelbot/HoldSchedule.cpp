#include "tools/levelbot/HoldSchedule.h"

#include <cstdio>

nlohmann::json HoldSchedule::ToJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const Flight& f : flights) {
    out.push_back({{"holdStart", f.holdStart}, {"holdFor", f.holdFor}, {"tapAfter", f.tapAfter}});
  }
  return out;
}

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
