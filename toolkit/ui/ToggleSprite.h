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
  /// The image that shows the state.
  engine::Ref<engine::Image> image;
  /// Shown while on.
  std::shared_ptr<engine::Sprite> spriteOn;
  /// Shown while off.
  std::shared_ptr<engine::Sprite> spriteOff;

  /// Template fields: image (sprites come from layouts or code).
  static void Describe(engine::FieldList<ToggleSprite>& f) { f.Add("image", &ToggleSprite::image); }

  /// Shows spriteOn when `on`, else spriteOff; nothing without an image.
  void UpdateSprite(bool on);
};

}  // namespace QuorvinExtra
