#pragma once
// Base of everything the canvas draws: a colour, whether touches hit it, and the triangles it adds to
// the frame's draw list.

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class RectTransform;
class UiMesh;

class Graphic : public Component {
 public:
  /// Base colour (multiplied with the sprite or glyphs); its alpha multiplies with the canvas groups above.
  Color color = Color::White();
  /// True: touches on the graphic hit it (and count as over the UI).
  bool raycastTarget = true;
  /// Interaction tint set by a button's colour feedback, multiplied with `color`.
  Color tint = Color::White();

  /// Layout and template fields: color, raycastTarget.
  static void Describe(FieldList<Graphic>& f) {
    f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
  }

  void Awake() override;

  /// `color` with the interaction tint applied.
  Color tintedColor() const;
  /// Adds the graphic's triangles (screen pixels) for its laid-out rect; `alpha` is the groups' opacity (0..1).
  virtual void Populate(UiMesh& mesh, const RectTransform& rect, float alpha) = 0;
};

/// Multiplies two colours channel by channel.
inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
