#pragma once
// The perspective camera. It looks along its transform's +z with +y up and +x to the right of the screen
// (the engine's left-handed frame), so no axis is flipped between the scene and the picture.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

template <class T>
class FieldList;
class ScreenMaterial;

class Camera : public Component {
 public:
  /// Vertical field of view in degrees (1..179).
  float fieldOfView = 60.0f;
  /// Distance of the near clip plane in metres (> 0).
  float nearClipPlane = 0.3f;
  /// Distance of the far clip plane in metres (> near).
  float farClipPlane = 500.0f;
  /// Colour the frame is cleared to where nothing is drawn.
  Color backgroundColor{0.45f, 0.74f, 1.0f, 1.0f};
  /// Among several enabled cameras the one with the highest depth renders.
  float depth = 0.0f;
  /// Full-screen look applied to this camera's picture before the UI; null: none. Not data: a
  /// post-process component on the camera's object sets it.
  std::shared_ptr<const ScreenMaterial> postEffect;

  /// Data keys: the public fields above.
  static void Describe(FieldList<Camera>& f);

  /// The camera that renders (highest depth, then the first enabled), or null.
  static Camera* main();

  /// Width over height of the screen.
  static float ScreenAspect();
  /// World-to-camera matrix (camera space: +x right, +y up, +z forward).
  Mat4 viewMatrix() const;
  /// Camera-to-clip matrix for `aspect` (GL clip space, depth -1..1).
  Mat4 projectionMatrix(float aspect) const;
  /// Projection times view for the screen's aspect.
  Mat4 viewProjectionMatrix() const;

  /// Screen pixels of a world point: x right and y up from the bottom-left corner (as touch positions),
  /// z the distance in front of the camera in metres (negative: behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Like WorldToScreenPoint in 0..1 of the screen instead of pixels.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  /// The world point at screen pixel (x, y) (bottom-left origin) and z metres in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
