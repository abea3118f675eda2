#pragma once
// Keeps a camera's horizontal field of view (or width, for orthographic cameras) the same on screens of
// any aspect ratio, so a portrait phone and a tall tablet see the same width of the track.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace QuorvinExtra {

class CameraMaintainer : public engine::Component {
 public:
  /// Half the visible width of an orthographic camera (units).
  float horizontalSize = 5;
  /// Horizontal field of view of a perspective camera (degrees).
  float horizontalFOV = 35;

  /// The camera on this object (looked up once).
  engine::Camera* cam();
  /// Sets the camera's vertical field of view for `aspect` (width / height); nothing for a bad aspect.
  void Apply(float aspect);
  /// The vertical field of view (degrees) that shows `horizontalFovDegrees` across at `aspect`.
  static float VerticalFov(float horizontalFovDegrees, float aspect);

  void Awake() override;
  void OnEnable() override;
  /// The window may be resized at any time.
  void LateUpdate() override;

  static void Describe(engine::FieldList<CameraMaintainer>& f);

 private:
  engine::Ref<engine::Camera> _cam;
};

}  // namespace QuorvinExtra
