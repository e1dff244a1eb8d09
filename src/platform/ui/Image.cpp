/*
 * Turns a sprite and its settings into the quads that get drawn. Setters store a changed value and
 * mark the graphic dirty; OnPopulateMesh then picks one generator by type, which writes vertices
 * and triangles into the VertexHelper. Generators take positions from the pixel-adjusted rectangle
 * and UVs from SpriteGeometry, and they dereference the sprite, so they may run only after
 * OnPopulateMesh has found one. Borders and bounds travel as Vector4: x and y for the low sides, z
 * and w for the high sides.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/MeasuredSprite.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Past this many vertices a tiled image grows its tiles instead.
constexpr double kMaxTiledVertices = 65000;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Corners go in as low-left, high-left, high-right, low-right. The other overload, GenerateFilled
// and RadialCut number corners 0 to 3 in this same order, so it must not change in one place
// alone.
void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color c, Vector2 uvMin, Vector2 uvMax) {
    int start = vh.currentVertCount();
    vh.AddVert({posMin.x, posMin.y}, c, {uvMin.x, uvMin.y});
    vh.AddVert({posMin.x, posMax.y}, c, {uvMin.x, uvMax.y});
    vh.AddVert({posMax.x, posMax.y}, c, {uvMax.x, uvMax.y});
    vh.AddVert({posMax.x, posMin.y}, c, {uvMax.x, uvMin.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

void AddQuad(VertexHelper& vh, const Vector2 (&xy)[4], Color c, const Vector2 (&uv)[4]) {
    int start = vh.currentVertCount();
    for (int i = 0; i < 4; ++i) vh.AddVert({xy[i].x, xy[i].y}, c, uv[i]);
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

float& At(Vector4& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : i == 2 ? v.z : v.w; }
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Cuts one corner quad along the fill angle (cos, sin of 0..90 degrees).
void RadialCut(Vector2 (&xy)[4], float cos, float sin, bool invert, int corner) {
    // i0 is the corner the cut turns about and never moves; i2 lies opposite and supplies the far
    // x and y. At odd corners i1 and i3 lie along swapped axes, hence the two mirrored branches.
    int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = sin = 1;
        }
        if (!invert)
            xy[i3].x = Lerp(xy[i0].x, xy[i2].x, cos);
        else
            xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
    } else {
        if (cos > sin) {
            // Dividing by the larger value carries the ray out to the edge of the quad. At 30
            // degrees cos becomes 1 and sin about 0.577, so the ray leaves through the far x side,
            // 0.577 of the way along y.
            sin /= cos;
            cos = 1;
            if (!invert) {
                // At corner 0 and 30 degrees, i1 and i2 both end at (1, 0.577) of the quad, which
                // leaves the triangle between the ray and the x side.
                xy[i1].y = Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                // Inverted, the part on the y side stays: at 60 degrees i2 and i3 meet at (0.577,
                // 1).
                xy[i2].x = Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = sin = 1;
        }
        if (invert)
            xy[i3].y = Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i1].x = Lerp(xy[i0].x, xy[i2].x, cos);
    }
}

// False when nothing of the quad is left.
bool RadialCut(Vector2 (&xy)[4], Vector2 (&uv)[4], float fill, bool invert, int corner) {
    if (fill < 0.001f) return false;
    // From an odd corner the neighbours swap axes, so the same turning direction has to keep the
    // opposite part.
    if ((corner & 1) == 1) invert = !invert;
    // A full part needs no cut. When inverted, a fill of 1 becomes angle 0 below, and that cut
    // leaves the quad as it was.
    if (!invert && fill > 0.999f) return true;
    float angle = Clamp01(fill);
    if (invert) angle = 1 - angle;
    // A fill of 0.5 gives 45 degrees, which follows the diagonal whatever the proportions, because
    // the cut works in fractions of width and height.
    angle *= 90.0f * std::numbers::pi_v<float> / 180.0f;
    float cos = std::cos(angle), sin = std::sin(angle);
    RadialCut(xy, cos, sin, invert, corner);
    RadialCut(uv, cos, sin, invert, corner);
    return true;
}

}  // namespace

void Image::set_sprite(Sprite* s) {
    // A raw pointer brings no ownership, so a hold on a different sprite is dropped; passing the
    // kept sprite leaves its hold in place.
    if (keptSprite_.get() != s) keptSprite_.reset();
    if (s == sprite_.get()) return;
    sprite_ = s;
    SetAllDirty();
}

void Image::set_sprite(std::shared_ptr<Sprite> s) {
    // Read before the move empties s. The hold is taken even if this sprite is already shown, so
    // one set by raw pointer can gain an owner.
    Sprite* shown = s.get();
    keptSprite_ = std::move(s);
    if (shown == sprite_.get()) return;
    sprite_ = shown;
    SetAllDirty();
}

void Image::set_fillMethod(FillMethod m) {
    EnumValue(m, FillMethod::Radial360, "Image.fillMethod");
    if (m == fillMethod_) return;
    fillMethod_ = m;
    // An origin number means something else under each method. Set the method first, then the
    // origin; setting the same method again keeps the origin.
    fillOrigin_ = 0;
    SetVerticesDirty();
}

void Image::set_fillAmount(float amount) { Set(fillAmount_, Clamp01(amount)); }

// The floor of 0.01 keeps the multiplier from making the divisor 0 in the sliced and tiled
// generators.
void Image::set_pixelsPerUnitMultiplier(float m) { Set(pixelsPerUnitMultiplier_, std::max(0.01f, m)); }

// 100 stands in for an absent sprite or canvas. A sprite at 200 on a canvas at 100 gives 2, so 64
// sprite pixels cover 32 units.
float Image::pixelsPerUnit() const {
    float spritePixels = sprite_ ? SpriteGeometry::Of(sprite_.get()).pixelsPerUnit : 100;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100;
    return spritePixels / reference;
}

bool Image::hasBorder() const {
    if (!sprite_) return false;
    Vector4 b = SpriteGeometry::Of(sprite_.get()).border;
    return b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w > 0;
}

float Image::PreferredSize(int axis) const {
    if (!sprite_) return 0;
    SpriteGeometry g = SpriteGeometry::Of(sprite_.get());
    // The middle of these types can take any size, so only the borders ask for room: 12 and 8
    // pixels at 2 per unit prefer 10 units.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (axis == 0 ? g.border.x + g.border.z : g.border.y + g.border.w) / pixelsPerUnit();
    return Get(g.rect.size(), axis) / pixelsPerUnit();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    Rect r = SpriteGeometry::Of(sprite_.get()).rect;
    float ppu = pixelsPerUnit();
    // With both anchors at one point the parent's size adds nothing, so the size delta is the size
    // itself.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({r.width / ppu, r.height / ppu});
    SetAllDirty();
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!sprite_) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    switch (type_) {
        case Type::Simple:
            GenerateSimple(vh);
            break;
        case Type::Sliced:
            // Without borders only the middle slice could have any size, so one simple quad
            // serves; fillCenter then has no effect.
            if (hasBorder())
                GenerateSliced(vh);
            else
                GenerateSimple(vh);
            break;
        case Type::Tiled:
            GenerateTiled(vh);
            break;
        case Type::Filled:
            GenerateFilled(vh);
            break;
    }
}

Vector4 Image::DrawingDimensions(bool keepAspect) const {
    Rect r = GetPixelAdjustedRect();
    Vector2 size = SpriteGeometry::Of(sprite_.get()).rect.size();
    // The ratios would divide by a size of 0. A 2:1 sprite in a 100 by 100 rectangle gets height
    // 50, and a pivot of 0.5 moves y by 25: the pivot shares out the spare room.
    if (keepAspect && size.x > 0 && size.y > 0 && r.width != 0 && r.height != 0) {
        Vector2 pivot = rectTransform()->pivot();
        float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
}

// Borders scaled down, both alike, where the rectangle has no room for them.
Vector4 Image::AdjustedBorders(Vector4 border, Rect adjusted) const {
    Rect original = rectTransform()->rect();
    for (int axis = 0; axis <= 1; ++axis) {
        float originalSize = Get(original.size(), axis), adjustedSize = Get(adjusted.size(), axis);
        if (originalSize != 0) {
            float ratio = adjustedSize / originalSize;
            At(border, axis) *= ratio;
            At(border, axis + 2) *= ratio;
        }
        float combined = At(border, axis) + At(border, axis + 2);
        // Borders of 30 and 10 in a size of 20 are halved to 15 and 5, so they meet without
        // overlapping and keep their proportion.
        if (adjustedSize < combined && combined != 0) {
            float ratio = adjustedSize / combined;
            At(border, axis) *= ratio;
            At(border, axis + 2) *= ratio;
        }
    }
    return border;
}

void Image::GenerateSimple(VertexHelper& vh) const {
    Vector4 v = DrawingDimensions(preserveAspect_);
    Vector4 uv = SpriteGeometry::Of(sprite_.get()).outerUV;
    Color c = color();
    vh.AddVert({v.x, v.y}, c, {uv.x, uv.y});
    vh.AddVert({v.x, v.w}, c, {uv.x, uv.w});
    vh.AddVert({v.z, v.w}, c, {uv.z, uv.w});
    vh.AddVert({v.z, v.y}, c, {uv.z, uv.y});
    // Fixed indices are right only while the helper is empty, so nothing may be added before this
    // quad.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Image::GenerateSliced(VertexHelper& vh) const {
    SpriteGeometry g = SpriteGeometry::Of(sprite_.get());
    Rect rect = GetPixelAdjustedRect();
    float ppu = multipliedPixelsPerUnit();
    Vector4 b = AdjustedBorders({g.border.x / ppu, g.border.y / ppu, g.border.z / ppu, g.border.w / ppu}, rect);
    // Each entry holds two separate grid lines, a column in x and a row in y. Width 100 with side
    // borders of 10 and 20 puts the columns at 0, 10, 80 and 100.
    Vector2 pos[4] = {{0, 0}, {b.x, b.y}, {rect.width - b.z, rect.height - b.w}, {rect.width, rect.height}};
    for (Vector2& p : pos) p = p + Vector2{rect.x, rect.y};
    Vector2 uv[4] = {{g.outerUV.x, g.outerUV.y},
                     {g.innerUV.x, g.innerUV.y},
                     {g.innerUV.z, g.innerUV.w},
                     {g.outerUV.z, g.outerUV.w}};
    Color c = color();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            // A slice with no room (a border of 0, or borders that fill the rectangle) draws nothing.
            if (pos[x + 1].x - pos[x].x <= 0 || pos[y + 1].y - pos[y].y <= 0) continue;
            AddQuad(vh, {pos[x].x, pos[y].y}, {pos[x + 1].x, pos[y + 1].y}, c, {uv[x].x, uv[y].y},
                    {uv[x + 1].x, uv[y + 1].y});
        }
}

void Image::GenerateTiled(VertexHelper& vh) const {
    SpriteGeometry g = SpriteGeometry::Of(sprite_.get());
    Rect rect = GetPixelAdjustedRect();
    float ppu = multipliedPixelsPerUnit();
    float tileWidth = (g.rect.width - g.border.x - g.border.z) / ppu;
    float tileHeight = (g.rect.height - g.border.y - g.border.w) / ppu;
    Vector4 border = AdjustedBorders({g.border.x / ppu, g.border.y / ppu, g.border.z / ppu, g.border.w / ppu}, rect);
    Vector2 uvMin{g.innerUV.x, g.innerUV.y}, uvMax{g.innerUV.z, g.innerUV.w};
    Vector4 outer = g.outerUV;
    float xMin = border.x, xMax = rect.width - border.z, yMin = border.y, yMax = rect.height - border.w;
    // Without a tile size the inner part is one tile.
    if (tileWidth <= 0) tileWidth = xMax - xMin;
    if (tileHeight <= 0) tileHeight = yMax - yMin;
    if (tileWidth <= 0 || tileHeight <= 0) return;
    bool border4 = hasBorder();
    // Rounded up, so a tile that fits only in part still counts: 250 units of 100 unit tiles make
    // 3.
    double tilesW = std::ceil((xMax - xMin) / tileWidth), tilesH = std::ceil((yMax - yMin) / tileHeight);
    // Four vertices per quad. Borders add a row or column on each side, giving (W + 2) * (H + 2)
    // quads; without the centre only the ring remains, 2W + 2H + 4.
    double vertices = fillCenter_ ? (border4 ? (tilesW + 2) * (tilesH + 2) * 4 : tilesW * tilesH * 4)
                                  : (tilesW + tilesH + 2) * 2 * 4;
    if (vertices > kMaxTiledVertices) {
        Debug::LogError("Too many sprite tiles on Image \"" + name() + "\": the tile size is increased");
        double maxTiles = kMaxTiledVertices / 4;
        double ratio = border4 ? (tilesW + 2) / (tilesH + 2) : tilesW / tilesH;
        double w = std::sqrt(maxTiles / ratio), h = w * ratio;
        if (border4) {
            w -= 2;
            h -= 2;
        }
        tilesW = std::max(1.0, std::floor(w));
        tilesH = std::max(1.0, std::floor(h));
        tileWidth = static_cast<float>((xMax - xMin) / tilesW);
        tileHeight = static_cast<float>((yMax - yMin) / tilesH);
    }
    long nW = static_cast<long>(tilesW), nH = static_cast<long>(tilesH);
    Vector2 at{rect.x, rect.y};
    Color c = color();
    // The last tile of a row or column is cut at the edge, and so is its texture.
    auto cutX = [&](long i, float& x1, float& x2, float& u) {
        x1 = xMin + i * tileWidth;
        x2 = xMin + (i + 1) * tileWidth;
        u = uvMax.x;
        if (x2 > xMax) {
            // With xMin 0, xMax 250 and tiles of 100, the third runs from 200 to 300: u stops
            // halfway and x2 becomes 250, so the scale is unchanged.
            u = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
            x2 = xMax;
        }
    };
    auto cutY = [&](long j, float& y1, float& y2, float& v) {
        y1 = yMin + j * tileHeight;
        y2 = yMin + (j + 1) * tileHeight;
        v = uvMax.y;
        if (y2 > yMax) {
            v = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
            y2 = yMax;
        }
    };
    if (fillCenter_)
        for (long j = 0; j < nH; ++j) {
            float y1, y2, v;
            cutY(j, y1, y2, v);
            for (long i = 0; i < nW; ++i) {
                float x1, x2, u;
                cutX(i, x1, x2, u);
                AddQuad(vh, Vector2{x1, y1} + at, Vector2{x2, y2} + at, c, uvMin, {u, v});
            }
        }
    if (!border4) return;
    for (long j = 0; j < nH; ++j) {
        float y1, y2, v;
        cutY(j, y1, y2, v);
        // Side borders repeat once per row and share the row's cut, which keeps them in step with
        // the tiles.
        AddQuad(vh, Vector2{0, y1} + at, Vector2{xMin, y2} + at, c, {outer.x, uvMin.y}, {uvMin.x, v});
        AddQuad(vh, Vector2{xMax, y1} + at, Vector2{rect.width, y2} + at, c, {uvMax.x, uvMin.y}, {outer.z, v});
    }
    for (long i = 0; i < nW; ++i) {
        float x1, x2, u;
        cutX(i, x1, x2, u);
        AddQuad(vh, Vector2{x1, 0} + at, Vector2{x2, yMin} + at, c, {uvMin.x, outer.y}, {u, uvMin.y});
        AddQuad(vh, Vector2{x1, yMax} + at, Vector2{x2, rect.height} + at, c, {uvMin.x, uvMax.y}, {u, outer.w});
    }
    AddQuad(vh, at, Vector2{xMin, yMin} + at, c, {outer.x, outer.y}, {uvMin.x, uvMin.y});
    AddQuad(vh, Vector2{xMax, 0} + at, Vector2{rect.width, yMin} + at, c, {uvMax.x, outer.y}, {outer.z, uvMin.y});
    AddQuad(vh, Vector2{0, yMax} + at, Vector2{xMin, rect.height} + at, c, {outer.x, uvMax.y}, {uvMin.x, outer.w});
    AddQuad(vh, Vector2{xMax, yMax} + at, Vector2{rect.width, rect.height} + at, c, {uvMax.x, uvMax.y},
            {outer.z, outer.w});
}

void Image::GenerateFilled(VertexHelper& vh) const {
    if (fillAmount_ < 0.001f) return;
    Vector4 v = DrawingDimensions(preserveAspect_);
    Vector4 outer = SpriteGeometry::Of(sprite_.get()).outerUV;
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    if (fillMethod_ == FillMethod::Horizontal) {
        float fill = (tx1 - tx0) * fillAmount_;
        if (fillOrigin_ == 1) {
            // At 0.25, x from 0 to 100 becomes 75 to 100 and shows the last quarter of the
            // texture, unsqueezed. Any origin other than 1 fills from the low side.
            v.x = v.z - (v.z - v.x) * fillAmount_;
            tx0 = tx1 - fill;
        } else {
            v.z = v.x + (v.z - v.x) * fillAmount_;
            tx1 = tx0 + fill;
        }
    } else if (fillMethod_ == FillMethod::Vertical) {
        float fill = (ty1 - ty0) * fillAmount_;
        if (fillOrigin_ == 1) {
            v.y = v.w - (v.w - v.y) * fillAmount_;
            ty0 = ty1 - fill;
        } else {
            v.w = v.y + (v.w - v.y) * fillAmount_;
            ty1 = ty0 + fill;
        }
    }
    Vector2 xy[4] = {{v.x, v.y}, {v.x, v.w}, {v.z, v.w}, {v.z, v.y}};
    Vector2 uv[4] = {{tx0, ty0}, {tx0, ty1}, {tx1, ty1}, {tx1, ty0}};
    Color c = color();
    bool radial = fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical;
    if (fillAmount_ >= 1 || !radial) {
        AddQuad(vh, xy, c, uv);
        return;
    }
    // One part of the rectangle: fractions (fx0..fx1, fy0..fy1) of it.
    auto part = [&](float fx0, float fx1, float fy0, float fy1) {
        // All coordinates are written afresh, because RadialCut changes xy and uv in place and one
        // part's cut would carry over into the next.
        xy[0].x = xy[1].x = Lerp(v.x, v.z, fx0);
        xy[2].x = xy[3].x = Lerp(v.x, v.z, fx1);
        xy[0].y = xy[3].y = Lerp(v.y, v.w, fy0);
        xy[1].y = xy[2].y = Lerp(v.y, v.w, fy1);
        uv[0].x = uv[1].x = Lerp(tx0, tx1, fx0);
        uv[2].x = uv[3].x = Lerp(tx0, tx1, fx1);
        uv[0].y = uv[3].y = Lerp(ty0, ty1, fy0);
        uv[1].y = uv[2].y = Lerp(ty0, ty1, fy1);
    };
    if (fillMethod_ == FillMethod::Radial90) {
        if (RadialCut(xy, uv, fillAmount_, fillClockwise_, fillOrigin_)) AddQuad(vh, xy, c, uv);
    } else if (fillMethod_ == FillMethod::Radial180) {
        for (int side = 0; side < 2; ++side) {
            // side counts the halves clockwise from the origin. Side 0 is the left half for the
            // bottom (0), the upper for the left (1), the right for the top (2) and the lower for
            // the right (3).
            int even = fillOrigin_ > 1 ? 1 : 0;
            if (fillOrigin_ == 0 || fillOrigin_ == 2)
                part(side == even ? 0 : 0.5f, side == even ? 0.5f : 1, 0, 1);
            else
                part(0, 1, side == even ? 0.5f : 0, side == even ? 1 : 0.5f);
            // The first half fills before the second starts: at 0.75 clockwise, side 0 gets 1.5,
            // clamped to 1, and side 1 gets 0.5.
            float val = fillClockwise_ ? fillAmount_ * 2 - side : fillAmount_ * 2 - (1 - side);
            // Both halves turn about the middle of the origin's edge: for origin 0 that is corner
            // 3 of the left half and corner 0 of the right.
            if (RadialCut(xy, uv, Clamp01(val), fillClockwise_, (side + fillOrigin_ + 3) % 4)) AddQuad(vh, xy, c, uv);
        }
    } else {
        for (int corner = 0; corner < 4; ++corner) {
            float fx0 = corner < 2 ? 0 : 0.5f, fx1 = corner < 2 ? 0.5f : 1;
            float fy0 = corner == 0 || corner == 3 ? 0 : 0.5f, fy1 = corner == 0 || corner == 3 ? 0.5f : 1;
            part(fx0, fx1, fy0, fy1);
            // Quarters fill in turn: at 0.375 clockwise from origin 0 the values are 1.5, 0.5,
            // -0.5 and -1.5, so low-left is full, high-left is half filled and the others draw
            // nothing.
            float val = fillClockwise_ ? fillAmount_ * 4 - static_cast<float>((corner + fillOrigin_) % 4)
                                       : fillAmount_ * 4 - static_cast<float>(3 - (corner + fillOrigin_) % 4);
            // The corner opposite the quarter's own is the centre of the rectangle, where all four
            // cuts turn.
            if (RadialCut(xy, uv, Clamp01(val), fillClockwise_, (corner + 2) % 4)) AddQuad(vh, xy, c, uv);
        }
    }
}

void Image::CopyImage(const Image& o) {
    // Fields are copied without the setters and their dirty marks. A new setting must be added
    // here, or clones start from its default.
    CopyGraphic(o);
    sprite_ = o.sprite_;
    keptSprite_ = o.keptSprite_;
    type_ = o.type_;
    preserveAspect_ = o.preserveAspect_;
    fillCenter_ = o.fillCenter_;
    fillMethod_ = o.fillMethod_;
    fillAmount_ = o.fillAmount_;
    fillClockwise_ = o.fillClockwise_;
    fillOrigin_ = o.fillOrigin_;
    pixelsPerUnitMultiplier_ = o.pixelsPerUnitMultiplier_;
}

std::unique_ptr<Component> Image::Clone() const {
    auto i = std::make_unique<Image>();
    i->CopyImage(*this);
    return i;
}

}  // namespace platform
