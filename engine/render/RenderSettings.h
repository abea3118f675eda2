#pragma once
// Scene-wide lighting values that belong to no single object: the ambient light and the distance fog.

#include "engine/math/Types.h"

namespace engine {

struct RenderSettings {
  /// Light that reaches every surface, shaded or not (display colour values).
  Color ambientColor{0.56f, 0.60f, 0.72f, 1.0f};
  /// Linear distance fog towards fogColor between fogStart and fogEnd (metres from the camera).
  bool fog = true;
  Color fogColor{0.72f, 0.86f, 1.0f, 1.0f};
  float fogStart = 25.0f;
  float fogEnd = 90.0f;
};

}  // namespace engine
