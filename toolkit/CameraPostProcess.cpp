/*
 * Copies the component's material to its camera on enabling and again at each LateUpdate, or
 * clears the camera's effect when switched off or without a material.
 */
#include "toolkit/CameraPostProcess.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace QuorvinExtra {

void CameraPostProcess::Describe(engine::FieldList<CameraPostProcess>& f) {
  f.Add("isOn", &CameraPostProcess::isOn).Add("material", &CameraPostProcess::material);
}

engine::Camera* CameraPostProcess::cam() {
  if (!_cam) _cam = gameObject().GetComponent<engine::Camera>();
  return _cam.Get();
}

void CameraPostProcess::Apply() {
  engine::Camera* c = cam();
  if (!c) return;
  if (isOn && material) {
    c->postEffect = material;
  } else {
    c->postEffect.reset();
  }
}

void CameraPostProcess::OnEnable() { Apply(); }
void CameraPostProcess::LateUpdate() { Apply(); }

void CameraPostProcess::OnDisable() {
  // Clears directly instead of calling Apply, which would set the material again while isOn is
  // still true.
  if (engine::Camera* c = cam()) c->postEffect.reset();
}

}  // namespace QuorvinExtra
