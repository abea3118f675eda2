#include "engine/ui/LayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

Vec2 LayoutGroup::InnerSize(const UiRect& rect) const {
  return glm::max(Vec2(rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom), Vec2(0));
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
  child.SetAnchors({0, 1});
  child.sizeDelta = size;
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

}  // namespace engine
