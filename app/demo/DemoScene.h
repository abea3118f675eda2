#pragma once
// Builds the demo's 3D scene in the current engine and names the objects a test may look at.

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class GameObject;
}

/// The demo scene's notable objects and colours.
struct DemoScene {
  engine::Ref<engine::GameObject> camera;
  /// The crate beside the track (left of the camera): its top is lit, its right side (+x) in shade.
  engine::Ref<engine::GameObject> crate;
  /// The first trampoline's bouncy pad.
  engine::Ref<engine::GameObject> trampolinePad;
  engine::Ref<engine::GameObject> cheerleader;
  engine::Ref<engine::GameObject> fireworks;
  /// Size of the crate (metres) and the colours the demo uses.
  engine::Vec3 crateSize{0};
  engine::Color sky;
  engine::Color padColor;
  engine::Color crateColor;
};

/// Creates the demo's objects (camera, light, fog, track, props, cheerleader, effects).
DemoScene BuildDemoScene();
