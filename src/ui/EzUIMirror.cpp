/*
 * Mirrors a graphic's mesh, so that a picture of one half or one quarter shows whole. Simple and
 * sliced meshes are squeezed towards the rectangle's minimum edge and then completed by reflected
 * copies, while tiled meshes keep their positions and get flipped texture coordinates on alternate
 * tiles. Horizontal() and Vertical() choose the axes in each case. SetNativeSize doubles the size
 * along the same axes, so each half keeps the picture's own size.
 */
#include "ui/EzUIMirror.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeasuredSprite.h"
#include "platform/ui/RawImage.h"

using namespace platform;

void EzUIMirror::set_mirrorType(MirrorType t) {
    if (t == m_MirrorType) return;
    m_MirrorType = t;
    MarkGraphic();
}

RectTransform* EzUIMirror::rectTransform() {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<RectTransform*>(transform());
    return m_RectTransform.get();
}

void EzUIMirror::Modify(VertexHelper& vh) {
    Graphic* g = graphic();
    if (!g) return;
    Rect r = g->GetPixelAdjustedRect();
    Verts verts;
    vh.GetUIVertexStream(verts);
    if (auto* image = dynamic_cast<Image*>(g)) {
        switch (image->type()) {
            case Image::Type::Simple: DrawSimple(verts, r); break;
            case Image::Type::Sliced: DrawSliced(verts, r, *image); break;
            case Image::Type::Tiled: DrawTiled(verts, r, *image); break;
            // Returns before the mesh is cleared, so a filled image keeps the mesh it came with.
            case Image::Type::Filled: return;
        }
    } else {
        // Graphics other than images are treated like simple ones.
        DrawSimple(verts, r);
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(verts);
}

void EzUIMirror::DrawSimple(Verts& verts, Rect r) const {
    for (UIVertex& v : verts) {
        // Averaging with the minimum edge halves the distance to it: for x from -50 to 50, the
        // vertex at -50 stays and the one at 50 moves to 0, the mirror line.
        if (Horizontal()) v.position.x = (r.x + v.position.x) / 2;
        if (Vertical()) v.position.y = (r.y + v.position.y) / 2;
    }
    Mirror(verts, r);
}

void EzUIMirror::DrawSliced(Verts& verts, Rect r, const Image& image) const {
    if (!image.hasBorder()) {
        DrawSimple(verts, r);
        return;
    }
    // The border holds left, bottom, right and top in x, y, z, w order, in sprite pixels. Dividing
    // by pixels per unit brings it to the mesh's scale: 30 pixels at 2 per unit make 15.
    Vector4 b = SpriteGeometry::Of(image.sprite()).border;
    float ppu = image.pixelsPerUnit();
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // Borders wider than the rectangle shrink together to fit it.
    if (left + right > r.width) {
        // Borders of 60 and 40 on a width of 80 scale by 0.8, to 48 and 32.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    Vector2 c = r.center();
    for (UIVertex& v : verts) {
        Vector3& p = v.position;
        if (Horizontal()) {
            // A left border wider than half the rectangle is cut at the mirror line. With x from 0
            // to 80 and a border of 48, the vertices at 48 and 80 both move to 40, which flattens
            // the triangles between them. The vertical axis does the same with the bottom border.
            if (left > r.width / 2 && p.x >= c.x)
                p.x = c.x;
            else if (p.x >= left)
                p.x = (r.x + p.x) / 2;
        }
        if (Vertical()) {
            if (bottom > r.height / 2 && p.y >= c.y)
                p.y = c.y;
            else if (p.y >= bottom)
                p.y = (r.y + p.y) / 2;
        }
    }
    // Drop the triangles the squeeze flattened.
    size_t count = verts.size() / 3;
    // The last triangle fills the gap and the index stays put, because the one moved in has not
    // been checked yet. Triangle order is therefore not kept. The leftovers past count are cut off
    // before Mirror, which would otherwise copy them too.
    for (size_t i = 0; i < count;) {
        const Vector3 &a = verts[i * 3].position, &b2 = verts[i * 3 + 1].position, &c2 = verts[i * 3 + 2].position;
        if (a == b2 || b2 == c2 || a == c2) {
            --count;
            for (int k = 0; k < 3; ++k) verts[i * 3 + k] = verts[count * 3 + k];
        } else {
            ++i;
        }
    }
    verts.resize(count * 3);
    Mirror(verts, r);
}

void EzUIMirror::DrawTiled(Verts& verts, Rect r, const Image& image) const {
    const Sprite* sprite = image.sprite();
    if (!sprite) return;
    SpriteGeometry g = SpriteGeometry::Of(sprite);
    Vector4 uv = g.innerUV;
    float ppu = image.pixelsPerUnit();
    float tileW = g.rect.width / ppu, tileH = g.rect.height / ppu;
    // Tiles are counted from 0 at the minimum edge: with tiles 50 wide, an offset of 75 falls in
    // tile 1, which is odd and gets flipped.
    auto odd = [](float offset, float tile) {
        // A sprite without a size has no tiles to tell apart.
        return tile > 0 && static_cast<long>(std::floor(offset / tile)) % 2 == 1;
    };
    for (size_t t = 0; t + 2 < verts.size(); t += 3) {
        UIVertex* tri = &verts[t];
        float minX = tri[0].position.x, maxX = minX, minY = tri[0].position.y, maxY = minY;
        for (int k = 1; k < 3; ++k) {
            minX = std::min(minX, tri[k].position.x);
            maxX = std::max(maxX, tri[k].position.x);
            minY = std::min(minY, tri[k].position.y);
            maxY = std::max(maxY, tri[k].position.y);
        }
        // The middle of the triangle's bounding box decides, since its corners may lie on the
        // border between two tiles. The two triangles of a quad share that box, so they flip
        // together.
        bool flipU = Horizontal() && odd((minX + maxX) / 2 - r.xMin(), tileW);
        bool flipV = Vertical() && odd((minY + maxY) / 2 - r.yMin(), tileH);
        for (int k = 0; k < 3; ++k) {
            // Reflects the coordinate inside the sprite's inner range, so it stays on the same
            // part of the texture: in a range from 0.2 to 0.6, 0.3 becomes 0.5.
            if (flipU) tri[k].uv0.x = uv.x + (uv.z - tri[k].uv0.x);
            if (flipV) tri[k].uv0.y = uv.y + (uv.w - tri[k].uv0.y);
        }
    }
}

// Appends a reflection across the rectangle's centre for each active axis: with the centre at 10,
// x = 4 becomes 16. The count is taken before appending, so a pass does not copy its own output.
// The second pass also reflects what the first added, so with both axes 6 vertices become 12, then
// 24.
void EzUIMirror::Mirror(Verts& verts, Rect r) const {
    Vector2 c = r.center();
    auto copy = [&](bool xAxis) {
        size_t n = verts.size();
        verts.reserve(n * 2);
        for (size_t i = 0; i < n; ++i) {
            UIVertex v = verts[i];
            if (xAxis)
                v.position.x = 2 * c.x - v.position.x;
            else
                v.position.y = 2 * c.y - v.position.y;
            verts.push_back(v);
        }
    };
    if (Horizontal()) copy(true);
    if (Vertical()) copy(false);
}

void EzUIMirror::SetNativeSize() {
    Graphic* g = graphic();
    RectTransform* rt = rectTransform();
    if (!g || !rt) return;
    Vector2 size;
    if (auto* image = dynamic_cast<Image*>(g)) {
        if (!image->sprite()) return;
        SpriteGeometry geo = SpriteGeometry::Of(image->sprite());
        float ppu = image->pixelsPerUnit();
        size = {geo.rect.width / ppu, geo.rect.height / ppu};
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        if (!raw->texture()) return;
        size = raw->textureSize();
    } else {
        return;
    }
    // Bringing the anchors together makes sizeDelta the size itself rather than an addition to the
    // anchor area. A sprite 100 units wide, mirrored horizontally, then gets a width of 200.
    rt->set_anchorMax(rt->anchorMin());
    if (Horizontal()) size.x *= 2;
    if (Vertical()) size.y *= 2;
    rt->set_sizeDelta(size);
    g->SetVerticesDirty();
}

std::unique_ptr<Component> EzUIMirror::Clone() const {
    auto c = std::make_unique<EzUIMirror>();
    // The cached rectangle is left out because it belongs to this object; the copy looks up its
    // own on first use.
    c->m_MirrorType = m_MirrorType;
    return c;
}
