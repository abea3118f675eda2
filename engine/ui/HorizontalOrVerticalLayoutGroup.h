#pragma once
// Children in a row or a column, in sibling order, `spacing` apart. They keep their own sizes unless
// the group is told to make them fill it along an axis.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  /// Gap between neighbours (canvas units).
  float spacing = 0;
  /// Children fill the width: shared equally in a row, the full width in a column.
  bool childForceExpandWidth = false;
  /// Children fill the height: the full height in a row, shared equally in a column.
  bool childForceExpandHeight = false;

  /// Layout and template fields: the group's, spacing, expandWidth, expandHeight.
  static void Describe(FieldList<HorizontalOrVerticalLayoutGroup>& f);

 protected:
  /// Places the children along x (or y when vertical).
  void ArrangeAlong(bool vertical, const UiRect& rect, const std::vector<RectTransform*>& children);
};

/// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  /// Layout and template fields: as HorizontalOrVerticalLayoutGroup.
  static void Describe(FieldList<HorizontalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
  void Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) override {
    ArrangeAlong(false, rect, children);
  }
};

/// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  /// Layout and template fields: as HorizontalOrVerticalLayoutGroup.
  static void Describe(FieldList<VerticalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
  void Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) override {
    ArrangeAlong(true, rect, children);
  }
};

}  // namespace engine
