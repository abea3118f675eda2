#pragma once
// The scene's sun: parallel light travelling along its transform's +z. One light shades the scene; the
// ambient part lives in RenderSettings.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

template <class T>
class FieldList;

class DirectionalLight : public Component {
 public:
  /// Light colour (display colour values).
  Color color{1.0f, 0.96f, 0.88f, 1.0f};
  /// Multiplier of the colour, 0..2.
  float intensity = 0.6f;

  /// Data keys: color, intensity.
  static void Describe(FieldList<DirectionalLight>& f);

  /// The light that shades the scene (the first enabled one), or null.
  static DirectionalLight* main();
  /// World direction the light travels in (unit length).
  Vec3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
