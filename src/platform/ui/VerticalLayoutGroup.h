#pragma once
#include <memory>

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform {

// Places its children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    std::unique_ptr<Component> Clone() const override {
        auto g = std::make_unique<VerticalLayoutGroup>();
        g->CopyLineGroup(*this);
        return g;
    }
};

}  // namespace platform
