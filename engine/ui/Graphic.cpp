/*
 * Ensures a rect transform on waking and multiplies the base colour by the tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

Color Graphic::tintedColor() const { return Multiply(color, tint); }

}  // namespace engine
