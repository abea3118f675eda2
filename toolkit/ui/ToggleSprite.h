#pragma once
// Switches an image between two sprites (the on/off look of the settings buttons).

#include <memory>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace QuorvinExtra {

class ToggleSprite : public engine::Component {
 public:
  /// The image that shows the state (loaded from data without one: the object's own image).
  engine::Ref<engine::Image> image;
  /// Shown while on.
  std::shared_ptr<engine::Sprite> spriteOn;
  /// Shown while off.
  std::shared_ptr<engine::Sprite> spriteOff;

  /// Layout and template fields: image, spriteOn, spriteOff (sprite names under ui/sprites/).
  static void Describe(engine::FieldList<ToggleSprite>& f);

  /// Runs once the fields have loaded from data: an unset image becomes the object's own.
  void OnValidate();
  /// Shows spriteOn when `on`, else spriteOff; nothing without an image.
  void UpdateSprite(bool on);
};

}  // namespace QuorvinExtra
