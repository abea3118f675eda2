#pragma once
// The parameters of one analytics event: an ordered dictionary from key to value, so every back end sees the
// keys in the order they were inserted (the wire format is compared key by key).

#include <string>

#include <nlohmann/json.hpp>

namespace QuorvinExtra {

/// Event parameters, in insertion order. Enums are stored by their name.
using AnalyticsData = nlohmann::ordered_json;

/// The text form of a parameter: integers in decimal, floating values in their shortest round-trip form
/// (-1.0 gives "-1"), strings as they are, booleans as "True"/"False", anything else as compact JSON.
std::string AnalyticsText(const AnalyticsData& value);

/// A single-precision parameter as the double of its shortest decimal text (0.3f gives 0.3, not
/// 0.30000001192092896), so every back end shows the value the game computed.
double AnalyticsFloat(float value);

}  // namespace QuorvinExtra
