#pragma once
// One finger of the touch layer. Records are kept per finger index and reused for every later touch of
// the same index, so a game can remember "the finger that holds" by identity across touches.

#include "engine/math/Types.h"

namespace engine {

struct Finger {
  /// Finger index: 0 is the mouse, real touches take 1 and up (lowest free first).
  int index = 0;
  /// Where the finger is now (screen pixels, origin top-left, y down).
  Vec2 screenPosition{0};
  /// Where the current touch began (screen pixels).
  Vec2 startScreenPosition{0};
  /// Where the finger was at the end of the previous frame (screen pixels).
  Vec2 lastScreenPosition{0};
  /// Movement during this frame (screen pixels).
  Vec2 screenDelta{0};
  /// Real seconds since the current touch began (0 in the frame it went down).
  float age = 0;
  /// True while the finger touches (also in the frame it went down).
  bool set = false;
  /// True only in the frame the finger went down.
  bool down = false;
  /// True only in the frame the finger left.
  bool up = false;
  /// The touch began over an interactive UI element; kept for the whole touch, even if it slides off.
  bool startedOverGui = false;
};

}  // namespace engine
