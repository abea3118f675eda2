#pragma once
// Where a UI element sits: anchors into its parent's rect, a pivot, a size and an offset, the way phone
// UI is authored. Local space is canvas units with y up, origin at the element's pivot.
//
// The element's Transform still carries the hierarchy, the scale and the z rotation (so scale and
// rotation tweens work on UI as on anything else). Its local position is kept equal to the pivot's place
// in the parent's local space: moving the Transform moves the element (anchoredPosition follows at the
// next UI pass), and changing anchoredPosition moves the Transform. If both changed since the last pass,
// anchoredPosition wins.

#include <array>
#include <string>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform final : public Component {
 public:
  /// The object's RectTransform, added first if it has none (every UI component needs one).
  static RectTransform& Ensure(GameObject& object);
  /// Creates a UI object with a RectTransform under `parent` (null: a scene root).
  static RectTransform* Create(std::string name, Transform* parent);

  /// Lower-left anchor as a fraction of the parent's rect (0..1 each, (0,0) = bottom-left).
  Vec2 anchorMin{0.5f};
  /// Upper-right anchor as a fraction of the parent's rect (0..1 each).
  Vec2 anchorMax{0.5f};
  /// Point of the element that sits at the anchored position, as a fraction of its own size ((0,0) = bottom-left).
  Vec2 pivot{0.5f};
  /// Size minus the anchors' span (canvas units): with both anchors at one point it is the size itself.
  Vec2 sizeDelta{100.0f, 100.0f};
  /// Offset of the pivot from the anchors' reference point (canvas units, y up).
  Vec2 anchoredPosition{0.0f};
  /// Extra scale for interaction feedback (a pressed button), multiplied with the Transform's scale.
  Vec2 feedbackScale{1.0f};

  /// Layout and template fields: anchorMin, anchorMax, pivot, size (sizeDelta), pos (anchoredPosition),
  /// scale (a number or [x, y], the Transform's) and rotation (degrees counter-clockwise, the Transform's).
  static void Describe(FieldList<RectTransform>& f);

  /// Sets both anchors to one point (fractions of the parent's rect).
  void SetAnchors(Vec2 point) { anchorMin = anchorMax = point; }
  /// Fills the parent: anchors at the corners, no size delta, no offset.
  void SetStretch();
  /// The size this element gets inside a parent rect (canvas units).
  Vec2 SizeIn(const UiRect& parentRect) const;

  /// The element's rect in its local space as of the last UI pass (canvas units, y up, origin at the pivot).
  const UiRect& rect() const { return rect_; }
  /// The rect's size (canvas units).
  Vec2 size() const { return rect_.size(); }
  /// True once a UI pass has placed the element.
  bool laidOut() const { return laidOut_; }
  /// Screen pixels per canvas unit of the element's canvas.
  float canvasScale() const { return canvasScale_; }

  /// Maps a local point (canvas units) to screen pixels (origin top-left, y down).
  Vec2 LocalToScreen(Vec2 local) const;
  /// Maps a screen point to local space; false when the element is collapsed (zero scale).
  bool ScreenToLocal(Vec2 screen, Vec2& local) const;
  /// True when a screen point lies on the element's rect (rotation and scale included).
  bool ContainsScreenPoint(Vec2 screen) const;
  /// The rect's corners on screen: top-left, top-right, bottom-right, bottom-left (as drawn, unrotated).
  std::array<Vec2, 4> screenCorners() const;
  /// The screen-space bounds of the rect (pixels, x/y = top-left corner).
  UiRect screenRect() const;
  /// The local-to-screen matrix of the last UI pass (2D affine).
  const Mat3& localToScreen() const { return localToScreen_; }

  /// Places the element inside its parent's rect; the UI pass calls it parents first.
  void ComputeLayout(const UiRect& parentRect, const Mat3& parentLocalToScreen, float canvasScale);
  /// Places the element as the root of a canvas that covers the screen.
  void ComputeAsCanvasRoot(Vec2 screenSize, float canvasScale);

 private:
  void SetMatrix(const Mat3& m, float canvasScale);

  UiRect rect_;
  Mat3 localToScreen_{1.0f};
  Mat3 screenToLocal_{1.0f};
  bool invertible_ = true;
  float canvasScale_ = 1.0f;
  bool laidOut_ = false;
  // What the last pass wrote, to tell which of the Transform and anchoredPosition was moved since.
  Vec2 writtenLocal_{0.0f};
  Vec2 writtenAnchored_{0.0f};
};

}  // namespace engine
