#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

// Sizes its rectangle to fit its active ListViewItem children and stacks them
// in child order, with paddings that stand in for entries not shown.
class ListViewSizeKeeper : public platform::Behaviour {
public:
    // Where the stack sits in the rectangle, picked by GroupPosition.
    static const std::vector<platform::Vector2> groupPositions;

    float PaddingLeft() const { return _paddingLeft; }
    void set_PaddingLeft(float v) { _paddingLeft = v; }
    float PaddingRight() const { return _paddingRight; }
    void set_PaddingRight(float v) { _paddingRight = v; }
    float PaddingTop() const { return _paddingTop; }
    void set_PaddingTop(float v) { _paddingTop = v; }
    float PaddingBottom() const { return _paddingBottom; }
    void set_PaddingBottom(float v) { _paddingBottom = v; }

    int GroupPosition = 0;
    bool isHorizontal = false;
    platform::Vector2 spacing;

    // Sets the paddings before and after the elements along its axis.
    void SetPadding(float first, float last);
    void UpdateSizeAndElements();
    float GetSpacing() const { return isHorizontal ? spacing.x : spacing.y; }

    platform::RectTransform* RectT();
    std::unique_ptr<platform::Component> Clone() const override;

private:
    float _paddingLeft = 0, _paddingRight = 0, _paddingTop = 0, _paddingBottom = 0;
    platform::Ref<platform::RectTransform> rectT;
};
