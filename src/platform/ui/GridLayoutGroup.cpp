/*
 * The group first reports how much room its cells need, then sizes and places the children. The
 * vertical request of a flexible grid depends on the width already set, so the horizontal pass has
 * to be complete before the vertical one starts. Setters mark the layout dirty only when a value
 * really changes. Both passes work on the child list kept by the base class.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Clamps as the layout expects when the bounds cross: the upper bound wins.
int ClampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }

}  // namespace

void GridLayoutGroup::set_startCorner(Corner c) {
    if (c == startCorner_) return;
    startCorner_ = c;
    SetDirty();
}

void GridLayoutGroup::set_startAxis(Axis a) {
    if (a == startAxis_) return;
    startAxis_ = a;
    SetDirty();
}

void GridLayoutGroup::set_cellSize(Vector2 s) {
    if (s == cellSize_) return;
    cellSize_ = s;
    SetDirty();
}

void GridLayoutGroup::set_spacing(Vector2 s) {
    if (s == spacing_) return;
    spacing_ = s;
    SetDirty();
}

void GridLayoutGroup::set_constraint(Constraint c) {
    if (c == constraint_) return;
    constraint_ = c;
    SetDirty();
}

void GridLayoutGroup::set_constraintCount(int n) {
    // Raised before the comparison, so setting 0 on a grid that already has 1 changes nothing. The
    // count is also a divisor below and must not be zero.
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // The small amount taken off keeps a rounding error in an exact division from adding a
        // column: 6 children in 3 rows give 1.999, so 2 columns, and 7 give 2.332, so 3.
        minColumns = preferredColumns = CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children have a root of about 3.16 and so prefer 4
        // columns.
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    float pad = static_cast<float>(padding().horizontal());
    // There is one gap fewer than there are columns, hence the spacing taken off: 3 columns of 100
    // with spacing 10 ask for 320 plus the padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform() ? rectTransform()->rect().width : 0;
        // Adding one spacing to the width makes up for the last column having no gap: at width 320
        // without padding, cells of 100 and spacing 10 give 330 / 110, so 3 columns. The 0.001
        // keeps rounding from losing a column that just fits.
        int columns = std::max(
            1, FloorToInt((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
        minRows = CeilToInt(count / static_cast<float>(columns));
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    auto children = rectChildren();
    int count = static_cast<int>(children.size());
    // The sizes are set in the horizontal pass; the vertical pass places the
    // cells, once the group's own height is known.
    if (axis == 0) {
        for (RectTransform* child : children) {
            // With both anchors on the same point, the size delta is the child's size itself and
            // does not follow the parent's.
            child->set_anchorMin({0, 1});
            child->set_anchorMax({0, 1});
            child->set_sizeDelta(cellSize_);
        }
        return;
    }
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 size = rt->rect().size();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Rounds up in whole numbers: 7 children in 3 columns take 2 full rows and one more.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would break the division, so the count is made unlimited here and
        // cut to the number of children below.
        cellsX = cellSize_.x + spacing_.x <= 0
                     ? INT_MAX
                     : std::max(1, FloorToInt((size.x - padding().horizontal() + spacing_.x + 0.001f) /
                                              (cellSize_.x + spacing_.x)));
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? INT_MAX
                     : std::max(1, FloorToInt((size.y - padding().vertical() + spacing_.y + 0.001f) /
                                              (cellSize_.y + spacing_.y)));
    }
    // The corner's value holds two bits: the remainder tells right from left, the quotient lower
    // from upper. LowerRight, 3, gives 1 and 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        // Indices wrap at the full line length, while the actual counts cover just the cells in
        // use. Four children in a row with room for 6 make a block 4 wide, and that block is what
        // gets aligned.
        perMainAxis = cellsX;
        actualX = ClampTo(cellsX, 1, count);
        actualY = ClampTo(cellsY, 1, CeilToInt(count / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = ClampTo(cellsY, 1, count);
        actualX = ClampTo(cellsX, 1, CeilToInt(count / static_cast<float>(perMainAxis)));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 cells to a line, child 5 lands at x 2, y 1 when filling rows, and at x 1, y 2
        // when filling columns.
        int x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) x = actualX - 1 - x;
        // Children beyond the rows that fit are still placed, outside the block: with 2 columns
        // and room for 2 rows, child 4 has y 2, which becomes -1 from a lower corner.
        if (cornerY == 1) y = actualY - 1 - y;
        PlaceChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x, 1);
        PlaceChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y, 1);
    }
}

std::unique_ptr<Component> GridLayoutGroup::Clone() const {
    auto g = std::make_unique<GridLayoutGroup>();
    g->CopyLayoutGroup(*this);
    // Fields are written directly, not through the setters, so copying does not mark the layout
    // dirty.
    g->startCorner_ = startCorner_;
    g->startAxis_ = startAxis_;
    g->cellSize_ = cellSize_;
    g->spacing_ = spacing_;
    g->constraint_ = constraint_;
    g->constraintCount_ = constraintCount_;
    return g;
}

}  // namespace platform
