/*
 * Fixes the shared line layout to a row: axis 0 runs along the line and axis 1 across it, which is
 * what passing false means in each call.
 */
#pragma once
#include <memory>

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// Places its children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // The base class's step goes first, before CalcAlongAxis reads the child list.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

    std::unique_ptr<Component> Clone() const override {
        auto g = std::make_unique<HorizontalLayoutGroup>();
        g->CopyLineGroup(*this);
        return g;
    }
};

}  // namespace platform
