/*
 * Recomputes the camera's vertical field of view from a fixed horizontal one. Awake, OnEnable and
 * LateUpdate all feed the current screen aspect to Apply, so a value written to fieldOfView
 * elsewhere lasts only until the next of these calls.
 */
#include "toolkit/CameraMaintainer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace QuorvinExtra {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void CameraMaintainer::Describe(engine::FieldList<CameraMaintainer>& f) {
  f.Add("horizontalSize", &CameraMaintainer::horizontalSize).Add("horizontalFOV", &CameraMaintainer::horizontalFOV);
}

engine::Camera* CameraMaintainer::cam() {
  if (!_cam) _cam = gameObject().GetComponent<engine::Camera>();
  return _cam.Get();
}

float CameraMaintainer::VerticalFov(float horizontalFovDegrees, float aspect) {
  // Half-angle tangents scale with the aspect: 90 degrees across at aspect 0.5 gives tan 45 / 0.5
  // = 2, so about 126.9 degrees vertically.
  return 2 * std::atan(std::tan(horizontalFovDegrees * kDegToRad / 2) / aspect) / kDegToRad;
}

void CameraMaintainer::Apply(float aspect) {
  engine::Camera* c = cam();
  // Written as a negation so that NaN is refused too.
  if (!c || !(aspect > 0) || std::isinf(aspect)) return;
  // The engine's cameras are perspective; an orthographic one would take horizontalSize / aspect.
  c->fieldOfView = VerticalFov(horizontalFOV, aspect);
}

void CameraMaintainer::Awake() { Apply(engine::Camera::ScreenAspect()); }
void CameraMaintainer::OnEnable() { Apply(engine::Camera::ScreenAspect()); }
void CameraMaintainer::LateUpdate() { Apply(engine::Camera::ScreenAspect()); }

}  // namespace QuorvinExtra
