#pragma once
// An axis-aligned rectangle given by its minimum corner and size. In a RectTransform's local space
// (canvas units, y up) the minimum corner is the bottom-left; in screen space it is the top-left.

#include "engine/math/Types.h"

namespace engine {

struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  /// The minimum corner.
  Vec2 min() const { return {x, y}; }
  /// The maximum corner.
  Vec2 max() const { return {x + width, y + height}; }
  /// Width and height.
  Vec2 size() const { return {width, height}; }
  /// The middle point.
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when the point lies inside or on the border.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
