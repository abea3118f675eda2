/*
 * Formats numbers with std::to_chars, which ignores the locale and writes the shortest digits that
 * read back as the same value.
 */
#include "services/AnalyticsData.h"

#include <charconv>

namespace QuorvinExtra {

std::string AnalyticsText(const AnalyticsData& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
    return std::string(buffer, result.ptr);
  }
  return value.dump();
}

double AnalyticsFloat(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = value;
  // Reads the float's own digits as a double: 0.1f becomes "0.1" and then 0.1, while plain
  // widening gives 0.10000000149011612.
  std::from_chars(buffer, written.ptr, widened);
  return widened;
}

}  // namespace QuorvinExtra
