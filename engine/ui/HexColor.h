#pragma once
// Colours as designers write them: "#RRGGBB", "#RRGGBBAA" or a few plain names ("white", "red"...).

#include <string_view>

#include "engine/math/Types.h"

namespace engine {

/// Parses "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; false (and `out` untouched) when malformed.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
