#pragma once
// The finishing look of the whole 3D picture, applied by one full-screen pass after the scene is drawn
// and before the UI: edge smoothing, a colour grade (tint, saturation, contrast) and a soft vignette, optionally
// on a picture drawn smaller than the window. The defaults leave the picture exactly as drawn.

#include "engine/math/Types.h"

namespace engine {

template <class T>
class FieldList;

class ScreenMaterial {
 public:
  /// Colour multiplied into every pixel (white = unchanged).
  Color tint = Color::White();
  /// Colourfulness around the pixel's grey: 0 grey, 1 unchanged, above 1 more vivid.
  float saturation = 1.0f;
  /// Spread around mid grey: below 1 flatter, 1 unchanged, above 1 punchier.
  float contrast = 1.0f;
  /// How far the corners blend towards `vignetteColor`, 0 (none) to 1 (fully); the centre stays clear.
  float vignette = 0.0f;
  /// Colour the corners blend towards.
  Color vignetteColor = Color::Black();
  /// How much the stair steps along contrasting edges are blended away, 0 (none) to 1 (fully): a filter on
  /// the drawn picture (FXAA's fast variant) that costs a fraction of multisampling on a software renderer.
  float edgeSmoothing = 0.0f;
  /// Share of the window's width and height at which the 3D picture is drawn and finished, 0.5 to 1 (anything
  /// else is 1): below 1 it is stretched onto the window (bilinear) before the UI, which stays sharp. A software
  /// renderer then shades about scale² of the pixels, for a softer picture.
  float renderScale = 1.0f;

  /// Data keys: tint, saturation, contrast, vignette, vignetteColor, edgeSmoothing, renderScale.
  static void Describe(FieldList<ScreenMaterial>& f);
};

}  // namespace engine
