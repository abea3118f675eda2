/*
 * Holds what the layout groups share: reading the padding, measuring the padded area and
 * converting a top-left, y-down box into RectTransform fields. Place only writes those fields; the
 * child's rect and matrix follow when its ComputeLayout next runs.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Describe(FieldList<LayoutGroup>& f) {
  f.AddCustom(
       "padding",
       [](LayoutGroup& g, const nlohmann::json& j, const LoadContext& ctx) {
         if (j.is_number()) {
           const float v = j.get<float>();
           g.padding = {v, v, v, v};
           return true;
         }
         if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
             j[3].is_number()) {
           g.padding = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
           return true;
         }
         // Reached with padding untouched, so a malformed value keeps the earlier one.
         ctx.Expected("a number or [left, right, top, bottom]", j);
         return false;
       },
       [](const LayoutGroup& g, const WriteContext&) {
         return nlohmann::json::array({g.padding.left, g.padding.right, g.padding.top, g.padding.bottom});
       })
      .Add("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

Vec2 LayoutGroup::InnerSize(const UiRect& rect) const {
  return glm::max(Vec2(rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom), Vec2(0));
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  // Parent fractions have y up, so (0, 1) is the top-left corner.
  child.SetAnchors({0, 1});
  child.sizeDelta = size;
  // Converts the box corner to the pivot's position and flips y. A 100 x 50 box at (10, 20) with a
  // centred pivot gets (60, -45).
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

}  // namespace engine
