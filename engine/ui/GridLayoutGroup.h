#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Space kept free inside a layout's box, canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object in cells, from the top-left, row by row (or, with a
// fixed row count, column by column so one row runs to the right). The canvas applies it each
// frame before layout; Apply does it at once.
class GridLayoutGroup : public Component {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    RectOffset padding;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    // Grows or shrinks the box to the size the cells need (a scroll list's content).
    bool fitWidthToContent = false;
    bool fitHeightToContent = false;

    // Positions the children now.
    void Apply();
    // The box size the active children need, canvas units.
    Vec2 PreferredSize() const;

private:
    int ActiveChildCount() const;
    // Columns and rows for n cells in the current box.
    void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine::ui
