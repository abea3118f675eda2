#pragma once
// Gives the camera on this object a finishing look: while on and given a material, its picture reaches
// the screen through that ScreenMaterial (colour grade, vignette); otherwise it is shown as drawn. The UI
// is never affected.

#include <memory>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ScreenMaterial.h"

namespace engine {
class Camera;
}

namespace QuorvinExtra {

class CameraPostProcess : public engine::Component {
 public:
  /// Whether the material is applied.
  bool isOn = false;
  /// The full-screen look; null shows the picture unchanged. Changes to it show from the next frame.
  std::shared_ptr<engine::ScreenMaterial> material;

  /// The camera on this object (looked up once), or null.
  engine::Camera* cam();

  void OnEnable() override;
  /// isOn and material may change at any time; the camera picks them up before it renders.
  void LateUpdate() override;
  void OnDisable() override;

  /// Data keys: isOn, material (an object of ScreenMaterial keys, or null).
  static void Describe(engine::FieldList<CameraPostProcess>& f);

 private:
  void Apply();

  engine::Ref<engine::Camera> _cam;
};

}  // namespace QuorvinExtra
