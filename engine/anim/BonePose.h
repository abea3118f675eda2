#pragma once
// One bone's local pose as a clip gives it. A curve may key only rotation or only position; the flags say
// which parts the clip drives, so the rest of the bone stays as the hierarchy has it.

#include "engine/math/Types.h"

namespace engine {

/// Local pose of one bone sampled from a clip.
struct BonePose {
  /// Local position (meaningful when hasPosition).
  Vec3 position{0};
  /// Local rotation (meaningful when hasRotation).
  Quat rotation{1, 0, 0, 0};
  /// True when the clip keys this bone's position.
  bool hasPosition = false;
  /// True when the clip keys this bone's rotation.
  bool hasRotation = false;
};

}  // namespace engine
