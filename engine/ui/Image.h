#pragma once
// A UI image: a solid or rounded rectangle (with an optional outline), optionally showing a sprite, and
// optionally cut by a fill amount (progress bars, radial timers).

#include <memory>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldList.h"
#include "engine/math/Types.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

/// How a fill amount cuts an image.
enum class ImageFillMethod {
  None,        // the whole image
  Horizontal,  // fillOrigin 0: grows from the left, 1: from the right
  Vertical,    // fillOrigin 0: grows from the bottom, 1: from the top
  Radial360,   // sweeps round the centre; fillOrigin 0 bottom, 1 right, 2 top, 3 left
};

class Image : public Graphic {
 public:
  /// The picture; null draws the plain colour.
  std::shared_ptr<Sprite> sprite;
  /// Radius of the corners (canvas units; clamped to half the shorter side).
  float cornerRadius = 0;
  /// Width of the outline drawn inside the rect's edge (canvas units; 0: none).
  float outlineWidth = 0;
  /// Colour of the outline (its alpha multiplies with the canvas groups).
  Color outlineColor = Color::Black();
  /// How `fillAmount` cuts the image.
  ImageFillMethod fillMethod = ImageFillMethod::None;
  /// Visible part, 0..1.
  float fillAmount = 1;
  /// Where the fill starts (see ImageFillMethod).
  int fillOrigin = 0;
  /// Radial fills sweep clockwise when true.
  bool fillClockwise = true;
  /// Shrinks the drawn rect to the sprite's aspect ratio, centred.
  bool preserveAspect = false;

  /// Layout and template fields: the graphic's, sprite (a name under ui/sprites/), spriteRect ([x, y, width,
  /// height] pixels of the sprite's image, after sprite), cornerRadius, outlineWidth, outlineColor,
  /// fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect.
  static void Describe(FieldList<Image>& f);

  void Populate(UiMesh& mesh, const RectTransform& rect, float alpha) override;
};

}  // namespace engine

BW_ENUM_NAMES(engine::ImageFillMethod, {engine::ImageFillMethod::None, "none"},
              {engine::ImageFillMethod::Horizontal, "horizontal"}, {engine::ImageFillMethod::Vertical, "vertical"},
              {engine::ImageFillMethod::Radial360, "radial"});
