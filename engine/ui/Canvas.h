#pragma once
// The root of a UI tree: covers the screen and scales its contents from a reference portrait resolution,
// so one layout serves every window size. Canvases draw on top of the 3D scene, lowest sortingOrder first.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Canvas : public Component {
 public:
  /// The resolution the layout is authored for (canvas units; portrait phone by default).
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales by the width ratio, 1 by the height ratio, values between blend them (logarithmically).
  float matchWidthOrHeight = 0.0f;
  /// Draw order among canvases: higher draws later (on top) and is hit first.
  int sortingOrder = 0;

  /// Layout and template fields: referenceResolution, matchWidthOrHeight, sortingOrder.
  static void Describe(FieldList<Canvas>& f) {
    f.Add("referenceResolution", &Canvas::referenceResolution)
        .Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Add("sortingOrder", &Canvas::sortingOrder);
  }

  /// Screen pixels per canvas unit for a screen size (pixels).
  static float ComputeScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight);
  /// Screen pixels per canvas unit for the current screen.
  float scaleFactor() const;
  /// The canvas size in canvas units for the current screen.
  Vec2 size() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
