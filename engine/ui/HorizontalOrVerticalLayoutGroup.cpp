/*
 * Lays out rows and columns with one routine: ArrangeAlong indexes vectors by a main and a cross
 * axis instead of naming x and y. It measures all children first and places them afterwards,
 * because the alignment offset of the first child depends on the total length.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Describe(FieldList<HorizontalOrVerticalLayoutGroup>& f) {
  f.Inherit<LayoutGroup>()
      .Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Add("expandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Add("expandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(bool vertical, const UiRect& rect,
                                                   const std::vector<RectTransform*>& children) {
  if (children.empty()) return;
  const int main = vertical ? 1 : 0, cross = 1 - main;
  const Vec2 inner = InnerSize(rect);
  const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
  const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;
  const float n = static_cast<float>(children.size());
  // An inner length of 320 with 3 children and gaps of 10 gives (320 - 20) / 3 = 100 each. Gaps
  // wider than the space give 0, not a negative size.
  const float share = std::max(0.0f, (inner[main] - spacing * (n - 1)) / n);

  std::vector<Vec2> sizes;
  float total = spacing * (n - 1);
  for (RectTransform* c : children) {
    // Place stores the result in sizeDelta with both anchors at one point, so the next pass reads
    // the same size back. An expanded size therefore persists after expansion is switched off.
    Vec2 s = c->SizeIn(rect);
    if (expandMain) s[main] = share;
    if (expandCross) s[cross] = inner[cross];
    sizes.push_back(s);
    total += s[main];
  }
  const Vec2 f = AnchorFraction(childAlignment);
  const Vec2 origin(padding.left, padding.top);
  // Negative when the children overflow; the alignment then decides which end sticks out.
  float along = (inner[main] - total) * f[main];
  for (size_t i = 0; i < children.size(); ++i) {
    Vec2 topLeft;
    topLeft[main] = along;
    topLeft[cross] = (inner[cross] - sizes[i][cross]) * f[cross];
    Place(*children[i], origin + topLeft, sizes[i]);
    along += sizes[i][main] + spacing;
  }
}

}  // namespace engine
