/*
 * Measures the active ListViewItem children, resizes the rectangle around them and then places
 * them one after another. UpdateSizeAndElements works in that order because the start position
 * depends on both the total size and the rectangle as resized. The paddings count into the size
 * and shift the first element; setting them moves nothing until the next update.
 */
#include "ui/ListViewSizeKeeper.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "ui/ListViewItem.h"

using namespace platform;

// Fractions of the rectangle with y pointing up: index 0 is the top left corner, index 1 the
// bottom left.
const std::vector<Vector2> ListViewSizeKeeper::groupPositions{{0, 1}, {0, 0}};

void ListViewSizeKeeper::SetPadding(float first, float last) {
    if (isHorizontal) {
        _paddingLeft = first;
        _paddingRight = last;
    } else {
        _paddingTop = first;
        _paddingBottom = last;
    }
}

RectTransform* ListViewSizeKeeper::RectT() {
    if (!rectT) rectT = static_cast<RectTransform*>(transform());
    return rectT.get();
}

void ListViewSizeKeeper::UpdateSizeAndElements() {
    RectTransform* rt = RectT();
    std::vector<ListViewItem*> elements;
    for (int i = 0; i < rt->childCount(); ++i) {
        Transform* child = rt->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (auto* item = child->GetComponent<ListViewItem>()) elements.push_back(item);
    }

    float along = 0, across = 0;
    for (ListViewItem* e : elements) {
        Vector2 s = e->Size();
        along += isHorizontal ? s.x : s.y;
        // The largest element decides the cross size; only the sizes along the axis add up.
        across = std::max(across, isHorizontal ? s.y : s.x);
    }
    // Three elements of height 100 with a spacing of 10 have two gaps and take 320 before padding.
    float gaps = static_cast<float>(elements.size()) - 1;
    Vector2 size = isHorizontal
                       ? Vector2{along + spacing.x * gaps + _paddingLeft + _paddingRight,
                                 across + _paddingTop + _paddingBottom}
                       : Vector2{across + _paddingLeft + _paddingRight,
                                 along + spacing.y * gaps + _paddingTop + _paddingBottom};
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);

    // An unknown group position falls back to the top so a bad editor value does not crash.
    Vector2 g = groupPositions[GroupPosition >= 0 && GroupPosition < static_cast<int>(groupPositions.size())
                                   ? GroupPosition
                                   : 0];
    // Read after the resize, since the start is measured from the pivot. With height 320, pivot y
    // 0.5 and no padding, the top group starts at 320 * 0.5 = 160.
    Rect r = rt->rect();
    Vector2 pivot = rt->pivot();
    float x = r.width * (g.x - pivot.x) - size.x * g.x + _paddingLeft;
    float y = r.height * (g.y - pivot.y) + (1 - g.y) * size.y - _paddingTop;
    for (ListViewItem* e : elements) {
        e->transform()->set_localPosition({x, y, e->transform()->localPosition().z});
        Vector2 s = e->Size();
        if (isHorizontal)
            x += s.x + spacing.x;
        else
            y -= s.y + spacing.y;
    }
}

std::unique_ptr<Component> ListViewSizeKeeper::Clone() const {
    // The cached rectangle is not copied, so the copy looks up its own on first use.
    auto copy = std::make_unique<ListViewSizeKeeper>();
    copy->_paddingLeft = _paddingLeft;
    copy->_paddingRight = _paddingRight;
    copy->_paddingTop = _paddingTop;
    copy->_paddingBottom = _paddingBottom;
    copy->GroupPosition = GroupPosition;
    copy->isHorizontal = isHorizontal;
    copy->spacing = spacing;
    return copy;
}
