/*
 * Sizes a grid from the number of active children and sets each one's box into its cell. GridShape
 * turns the count into columns and rows for both PreferredSize and Apply; Apply may first resize
 * its own box, then fills row by row under every constraint.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    for (Transform* child : transform().children()) {
        // Must pick the same children as the loop in Apply, or the shape would not match the cells
        // placed.
        if (child->gameObject().activeSelf() && child->gameObject().GetComponent<RectTransform>()) ++n;
    }
    return n;
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = fixed;
            // Rounds up, so a part-filled row counts: 7 cells in 3 columns need (7 + 2) / 3 = 3
            // rows.
            rows = (count + columns - 1) / columns;
            break;
        case Constraint::FixedRowCount:
            rows = fixed;
            columns = (count + rows - 1) / rows;
            break;
        case Constraint::Flexible: {
            const RectTransform* own = gameObject().GetComponent<RectTransform>();
            float width = own ? own->rect().width : 0;
            // One spacing is added because the last column has none after it: 320 wide without
            // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns, where 320 / 110
            // would give 2.
            float room = width - padding.left - padding.right + spacing.x;
            columns = std::max(1, static_cast<int>(std::floor(room / std::max(1.0f, cellSize.x + spacing.x))));
            rows = (count + columns - 1) / columns;
            break;
        }
    }
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int columns = 0, rows = 0;
    GridShape(ActiveChildCount(), columns, rows);
    auto extent = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
    return {padding.left + padding.right + extent(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Apply() {
    RectTransform* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    int columns = 0, rows = 0;
    GridShape(ActiveChildCount(), columns, rows);
    if (fitWidthToContent || fitHeightToContent) {
        Vec2 preferred = PreferredSize();
        if (fitWidthToContent) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
        if (fitHeightToContent) own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
    int index = 0;
    for (Transform* child : transform().children()) {
        RectTransform* cell = child->gameObject().GetComponent<RectTransform>();
        if (!cell || !child->gameObject().activeSelf()) continue;
        const int column = columns > 0 ? index % columns : 0;
        const int row = columns > 0 ? index / columns : 0;
        ++index;
        const float left = padding.left + column * (cellSize.x + spacing.x);
        const float top = padding.top + row * (cellSize.y + spacing.y);
        cell->anchorMin = cell->anchorMax = {0, 1};
        cell->sizeDelta = cellSize;
        // The anchor is the parent's top-left with y upwards, so the distance down is negated, and
        // the pivot shifts the point inside the cell. With 3 columns, cells of 100, spacing 10, no
        // padding and a centred pivot, index 4 lands at (160, -160).
        cell->SetAnchoredPosition({left + cell->pivot.x * cellSize.x, -(top + (1 - cell->pivot.y) * cellSize.y)});
    }
}

}  // namespace engine::ui
