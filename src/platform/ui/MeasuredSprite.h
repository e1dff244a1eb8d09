#pragma once
#include <string>

#include "platform/addressables/Sprite.h"
#include "platform/engine/Math.h"

namespace platform {

// A sprite whose pixel geometry is known: the part of its texture it shows,
// its nine-slice border (left, bottom, right, top) and its pivot, in pixels.
// Sprites known by name only have no size, no border and the whole texture.
class MeasuredSprite : public Sprite {
public:
    explicit MeasuredSprite(std::string name, Rect rect = {}, Vector4 border = {})
        : Sprite(std::move(name)), rect(rect), border(border), pivot(rect.center() - Vector2{rect.x, rect.y}) {}

    Rect rect;
    Vector4 border;
    Vector2 pivot;
    float pixelsPerUnit = 100;
    // The texture's size; empty when the sprite is the whole texture.
    Vector2 textureSize;
};

// A sprite's geometry, with its texture coordinates.
struct SpriteGeometry {
    Rect rect;
    Vector4 border;
    Vector2 pivot;
    float pixelsPerUnit = 100;
    Vector4 outerUV{0, 0, 1, 1};  // the sprite in its texture: min x, min y, max x, max y
    Vector4 innerUV{0, 0, 1, 1};  // the part inside the border

    static SpriteGeometry Of(const Sprite* sprite) {
        SpriteGeometry g;
        auto* m = dynamic_cast<const MeasuredSprite*>(sprite);
        if (!m) return g;
        g.rect = m->rect;
        g.border = m->border;
        g.pivot = m->pivot;
        g.pixelsPerUnit = m->pixelsPerUnit;
        Vector2 tex = m->textureSize.x > 0 && m->textureSize.y > 0 ? m->textureSize : m->rect.size();
        if (tex.x <= 0 || tex.y <= 0) return g;
        Rect r = m->textureSize.x > 0 && m->textureSize.y > 0 ? m->rect : Rect{0, 0, tex.x, tex.y};
        g.outerUV = {r.xMin() / tex.x, r.yMin() / tex.y, r.xMax() / tex.x, r.yMax() / tex.y};
        g.innerUV = {(r.xMin() + m->border.x) / tex.x, (r.yMin() + m->border.y) / tex.y,
                     (r.xMax() - m->border.z) / tex.x, (r.yMax() - m->border.w) / tex.y};
        return g;
    }
};

}  // namespace platform
