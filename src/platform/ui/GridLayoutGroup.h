#pragma once
#include <memory>

#include "platform/ui/LayoutGroup.h"

namespace platform {

// Places its children in cells of one size, row by row or column by column
// from a start corner; the cell counts follow the rectangle or a constraint.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void set_startCorner(Corner c);
    Axis startAxis() const { return startAxis_; }
    void set_startAxis(Axis a);
    Vector2 cellSize() const { return cellSize_; }
    void set_cellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void set_spacing(Vector2 s);
    Constraint constraint() const { return constraint_; }
    void set_constraint(Constraint c);
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void set_constraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    std::unique_ptr<Component> Clone() const override;

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace platform
