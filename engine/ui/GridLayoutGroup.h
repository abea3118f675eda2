#pragma once
// Children in a grid of equal cells, filled row by row from the top-left.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  /// How the column count is chosen.
  enum class Constraint {
    Flexible,          // as many columns as fit the width
    FixedColumnCount,  // constraintCount columns
    FixedRowCount,     // constraintCount rows
  };

  /// Size of every cell (canvas units).
  Vec2 cellSize{100.0f, 100.0f};
  /// Gaps between columns (x) and rows (y) (canvas units).
  Vec2 spacing{0.0f};
  /// How the column count is chosen.
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints (at least 1).
  int constraintCount = 2;

  /// Layout and template fields: the group's, cellSize, spacing (a number or [x, y]), constraint, count.
  static void Describe(FieldList<GridLayoutGroup>& f);

  /// Columns used for `count` children in a rect.
  int ColumnsFor(const UiRect& rect, int count) const;
  void Arrange(const UiRect& rect, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine

BW_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {engine::GridLayoutGroup::Constraint::Flexible, "flexible"},
              {engine::GridLayoutGroup::Constraint::FixedColumnCount, "columns"},
              {engine::GridLayoutGroup::Constraint::FixedRowCount, "rows"});
