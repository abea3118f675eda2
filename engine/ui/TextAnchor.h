#pragma once
// Nine-way alignment used by texts (where the text block sits in its rect) and layout groups (where
// the children sit in the group).

#include <string_view>
#include <utility>

#include "engine/assets/EnumNames.h"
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

}  // namespace engine

BW_ENUM_NAMES(engine::TextAnchor, {engine::TextAnchor::UpperLeft, "UpperLeft"},
              {engine::TextAnchor::UpperCenter, "UpperCenter"}, {engine::TextAnchor::UpperRight, "UpperRight"},
              {engine::TextAnchor::MiddleLeft, "MiddleLeft"}, {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
              {engine::TextAnchor::MiddleRight, "MiddleRight"}, {engine::TextAnchor::LowerLeft, "LowerLeft"},
              {engine::TextAnchor::LowerCenter, "LowerCenter"}, {engine::TextAnchor::LowerRight, "LowerRight"});
