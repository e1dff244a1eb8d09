/*
 * Builds the outline by shadowing the mesh again and again at offsets around an ellipse whose
 * radii are the two parts of the effect distance.
 */
#include "ui/EzUIBetterOutline.h"

#include <cmath>
#include <vector>

using namespace platform;

void EzUIBetterOutline::Modify(VertexHelper& vh) {
    std::vector<UIVertex> verts;
    vh.GetUIVertexStream(verts);
    if (verts.empty()) return;
    constexpr float kFullTurn = 6.2831855f;
    // The amount divides half a turn: 8 gives steps of 22.5 degrees, 16 to the full turn.
    const float step = 3.14159265f / static_cast<float>(_divideAmoumt);
    Vector2 d = effectDistance();
    int start = 0, end = static_cast<int>(verts.size());
    // Each pass offsets the copies the pass before appended, keeping the originals last.
    for (float a = 0; a <= kFullTurn; a += step) {
        // Each pass covers only the newest batch, so the mesh grows by one copy a pass instead of
        // doubling.
        ApplyShadow(verts, effectColor(), start, end, d.x * std::cos(a), d.y * std::sin(a));
        start = end;
        end = static_cast<int>(verts.size());
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

std::unique_ptr<Component> EzUIBetterOutline::Clone() const {
    auto c = std::make_unique<EzUIBetterOutline>();
    c->CopyShadow(*this);
    c->_divideAmoumt = _divideAmoumt;
    return c;
}
