#pragma once
// Base of the layout groups: they place their active children inside the group's rect, minus padding,
// every UI pass. A child placed by a group has its anchors set to the group's top-left corner.

#include <vector>

#include "engine/assets/FieldList.h"
#include "engine/core/Component.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rect's edges (canvas units).
struct UiPadding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

class LayoutGroup : public Component {
 public:
  /// Space kept free inside the group's edges.
  UiPadding padding;
  /// Where the children sit when they do not fill the group.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Layout and template fields: padding (a number or [left, right, top, bottom]), childAlignment.
  static void Describe(FieldList<LayoutGroup>& f);

  void Awake() override;
  /// Places the active children within `rect` (the group's local rect, canvas units).
  virtual void Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) = 0;

 protected:
  /// The padded area's size (canvas units, never negative).
  Vec2 InnerSize(const UiRect& rect) const;
  /// Puts a child's box at `topLeft` (canvas units from the group's top-left, y down) with `size`.
  static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
};

}  // namespace engine
