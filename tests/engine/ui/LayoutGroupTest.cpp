// Rows, columns and grids: children placed in sibling order inside the group's padded rect.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Places children with row, column and grid groups and compares their screen rects with positions
// worked out by hand. The group covers 400x300 from (70, 330), with y pointing down. Changes to a
// group or its children show up after ui().UpdateLayout(), so the tests call it before reading
// rects. Later checks in a test build on the settings made earlier in it.
class LayoutGroupTest : public UiFixture {
 protected:
  LayoutGroupTest() {
    canvas = MakeCanvas({540, 960});                                                         // one unit per pixel
    group = Element("Group", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});  // (70, 330)
  }
  void AddChildren(const std::vector<Vec2>& sizes) {
    for (size_t i = 0; i < sizes.size(); ++i) {
      kids.push_back(Element("Child" + std::to_string(i), &group->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, sizes[i]));
    }
  }
  UiRect At(size_t i) { return kids[i]->screenRect(); }

  Canvas* canvas;
  RectTransform* group;
  std::vector<RectTransform*> kids;
};

TEST_F(LayoutGroupTest, ARowPlacesChildrenLeftToRightInsideThePadding) {
  auto* row = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom: the content area starts at (80, 360) and measures
  // 370x230.
  row->padding = {10, 20, 30, 40};
  row->spacing = 5;
  AddChildren({{50, 40}, {60, 50}, {70, 60}});
  kids[1]->pivot = {0, 0};  // a child's own pivot does not move its box
  ui().UpdateLayout();
  ExpectRect(At(0), {80, 360, 50, 40});
  ExpectRect(At(1), {135, 360, 60, 50});
  ExpectRect(At(2), {200, 360, 70, 60});

  row->childAlignment = TextAnchor::MiddleCenter;  // the block centred, each child centred across
  ui().UpdateLayout();
  // The block is 50 + 60 + 70 + 2 * 5 = 190 wide, so it starts at 80 + (370 - 190) / 2 = 170.
  // Across the row, (230 - 40) / 2 = 95.
  ExpectRect(At(0), {170, 360 + 95, 50, 40});
  ExpectRect(At(2), {290, 360 + 85, 70, 60});

  row->childForceExpandWidth = true;
  row->childForceExpandHeight = true;
  kids[1]->gameObject().SetActive(false);  // inactive children take no room
  ui().UpdateLayout();
  // Two children share the width: (370 - 5) / 2 = 182.5, whatever their own sizes.
  ExpectRect(At(0), {80, 360, 182.5f, 230});
  ExpectRect(At(2), {267.5f, 360, 182.5f, 230});
}

TEST_F(LayoutGroupTest, AColumnPlacesChildrenTopToBottom) {
  auto* column = group->gameObject().AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->childAlignment = TextAnchor::LowerRight;
  AddChildren({{100, 50}, {200, 60}});
  ui().UpdateLayout();
  // The block of 120 sits at the bottom, each child at the right edge.
  ExpectRect(At(0), {370, 630 - 120, 100, 50});
  ExpectRect(At(1), {270, 630 - 60, 200, 60});
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfEqualCells) {
  auto* grid = group->gameObject().AddComponent<GridLayoutGroup>();
  grid->padding = {10, 20, 30, 40};
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  // The children's own 1x1 size is replaced by the cell size.
  AddChildren(std::vector<Vec2>(7, Vec2(1, 1)));
  ui().UpdateLayout();
  ASSERT_EQ(grid->ColumnsFor(group->rect(), 7), 3);  // (370 + 10) / 110 = 3 columns fit
  ExpectRect(At(0), {80, 360, 100, 50});
  // Child 4 is in row 1, column 1: x = 80 + 110 and y = 360 + 55.
  ExpectRect(At(4), {190, 415, 100, 50});
  ExpectRect(At(6), {80, 470, 100, 50});

  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  ui().UpdateLayout();
  ExpectRect(At(3), {190, 415, 100, 50});

  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;  // 7 in 2 rows: 4 columns
  grid->childAlignment = TextAnchor::MiddleCenter;
  ui().UpdateLayout();
  // At 430 the block is wider than the 370 available, so centring gives -30 and it sticks out
  // evenly on both sides, starting at x = 50.
  const float blockW = 4 * 100 + 3 * 10, blockH = 2 * 50 + 5;
  ExpectRect(At(0), {80 + (370 - blockW) / 2, 360 + (230 - blockH) / 2, 100, 50});
  ExpectRect(At(5), {80 + (370 - blockW) / 2 + 110, 360 + (230 - blockH) / 2 + 55, 100, 50});
}

}  // namespace
}  // namespace engine::test
