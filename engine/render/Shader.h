#pragma once
// Global shader values, set from anywhere in game code and read by every scene material of the current
// engine. The scene materials read kGlobalDim (0..1) and kGlobalDimColor: each model blends towards the
// dim colour by the dim amount (a popup dims the world behind it this way).

#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class Shader {
 public:
  /// Dim amount every scene material reads, 0 (none) .. 1 (fully the dim colour).
  static constexpr std::string_view kGlobalDim = "_Global_Dim";
  /// Colour every scene material blends towards by the dim amount.
  static constexpr std::string_view kGlobalDimColor = "_Global_DimColor";

  /// Sets a global float for the current engine's materials.
  static void SetGlobalFloat(std::string_view name, float value);
  /// Sets a global colour for the current engine's materials.
  static void SetGlobalColor(std::string_view name, const Color& value);
  /// A global float (0 when never set).
  static float GetGlobalFloat(std::string_view name);
  /// A global colour (transparent black when never set).
  static Color GetGlobalColor(std::string_view name);
};

}  // namespace engine
