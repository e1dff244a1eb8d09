/*
 * Rebuilds the mesh with an offset, recoloured copy of each vertex ahead of the originals, so the
 * copy is drawn first. Setters mark the graphic only when a value really changes.
 */
#include "platform/ui/Shadow.h"

#include <algorithm>

namespace platform {

void Shadow::set_effectColor(Color c) {
    if (c == effectColor_) return;
    effectColor_ = c;
    MarkGraphic();
}

void Shadow::set_effectDistance(Vector2 d) {
    // Clamped before the comparison, so setting 700 when 600 is stored changes nothing.
    d = {std::clamp(d.x, -600.0f, 600.0f), std::clamp(d.y, -600.0f, 600.0f)};
    if (d == effectDistance_) return;
    effectDistance_ = d;
    MarkGraphic();
}

void Shadow::set_useGraphicAlpha(bool on) {
    if (on == useGraphicAlpha_) return;
    useGraphicAlpha_ = on;
    MarkGraphic();
}

void Shadow::Modify(VertexHelper& vh) {
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, effectColor_, 0, static_cast<int>(stream.size()), effectDistance_.x, effectDistance_.y);
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color color, int start, int end, float x, float y) const {
    verts.reserve(verts.size() + (end - start));
    for (int i = start; i < end; ++i) {
        UIVertex v = verts[i];
        // The original goes to the end and its old slot takes the shadow: six vertices become
        // twelve, with shadows in 0..5 and originals in 6..11.
        verts.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color c = color;
        // Slot i still holds the original here, so its alpha can be read: 0.5 times 0.8 gives 0.4.
        if (useGraphicAlpha_) c.a *= verts[i].color.a;
        v.color = c;
        verts[i] = v;
    }
}

void Shadow::CopyShadow(const Shadow& o) {
    effectColor_ = o.effectColor_;
    effectDistance_ = o.effectDistance_;
    useGraphicAlpha_ = o.useGraphicAlpha_;
}

std::unique_ptr<Component> Shadow::Clone() const {
    auto s = std::make_unique<Shadow>();
    s->CopyShadow(*this);
    return s;
}

}  // namespace platform
