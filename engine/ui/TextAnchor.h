#pragma once
// Nine-way alignment used by texts (where the text block sits in its rect) and layout groups (where
// the children sit in the group).

#include <string_view>

#include "engine/math/Types.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// Fractions of the free space placed before the content: x from the left, y from the top (each 0, 0.5 or 1).
Vec2 AnchorFraction(TextAnchor anchor);
/// Parses a name such as "MiddleCenter" (case-insensitive); false when unknown.
bool ParseTextAnchor(std::string_view name, TextAnchor& out);

}  // namespace engine
