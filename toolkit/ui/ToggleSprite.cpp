#include "toolkit/ui/ToggleSprite.h"

namespace QuorvinExtra {

void ToggleSprite::UpdateSprite(bool on) {
  if (engine::Image* img = image.Get()) img->sprite = on ? spriteOn : spriteOff;
}

}  // namespace QuorvinExtra
