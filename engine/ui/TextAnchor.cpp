/*
 * Splits the enum's row-by-row order: LowerCenter, 7, gives (0.5, 1).
 */
#include "engine/ui/TextAnchor.h"

namespace engine {

Vec2 AnchorFraction(TextAnchor anchor) {
  int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
