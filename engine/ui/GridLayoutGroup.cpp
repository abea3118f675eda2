/*
 * Places children in equal cells. Arrange takes a column count from ColumnsFor, derives the rows,
 * aligns the whole block within the padded area and hands each cell to LayoutGroup::Place. Offsets
 * run from the group's top-left with y down, so row 0 is on top. The children's own sizes play no
 * part, because Place overwrites them with cellSize.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAssets.h"

namespace engine {

void GridLayoutGroup::Describe(FieldList<GridLayoutGroup>& f) {
  f.Inherit<LayoutGroup>()
      .Add("cellSize", &GridLayoutGroup::cellSize)
      .AddCustom(
          "spacing",
          [](GridLayoutGroup& g, const nlohmann::json& j, const LoadContext& ctx) {
            return UiAssets::ReadUniformPair(g.spacing, j, ctx);
          },
          [](const GridLayoutGroup& g, const WriteContext&) { return ValueCodec::Write(g.spacing); })
      .Add("constraint", &GridLayoutGroup::constraint)
      .Add("count", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::ColumnsFor(const UiRect& rect, int count) const {
  const int fixed = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount: return fixed;
    // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case Constraint::FixedRowCount: return std::max(1, (count + fixed - 1) / fixed);
    case Constraint::Flexible:
    default: {
      float width = InnerSize(rect).x;
      float step = cellSize.x + spacing.x;
      if (step <= 0) return std::max(1, count);
      // k columns need k cells but only k - 1 gaps, so one gap is added to the width before
      // dividing: width 320, cell 100, gap 10 gives 330 / 110 = 3. The small bias keeps float
      // error from dropping a column that fits exactly.
      return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step + 1e-4f)));
    }
  }
}

void GridLayoutGroup::Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const int columns = ColumnsFor(rect, n);
  const int rows = (n + columns - 1) / columns;
  // With fewer children than columns, only the occupied columns are aligned, not the empty ones.
  const int used = std::min(columns, n);
  const Vec2 block(static_cast<float>(used) * cellSize.x + static_cast<float>(used - 1) * spacing.x,
                   static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
  const Vec2 start = Vec2(padding.left, padding.top) + (InnerSize(rect) - block) * AnchorFraction(childAlignment);
  for (int i = 0; i < n; ++i) {
    Vec2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
    Place(*children[static_cast<size_t>(i)], start + cell * (cellSize + spacing), cellSize);
  }
}

}  // namespace engine
