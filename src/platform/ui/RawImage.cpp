/*
 * Draws a texture, or part of it, as one quad and can size the rectangle to match the texture's
 * pixels. The pixel size is read from the header of a PNG asset on each request and is zero for
 * anything else, in which case SetNativeSize changes nothing.
 */
#include "platform/ui/RawImage.h"

#include <cmath>
#include <cstring>

#include "platform/addressables/RawAsset.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// The size a PNG file's header gives, without decoding it.
Vector2 PngSize(const RawAsset& asset) {
    auto b = asset.bytes();
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
    // (4); the length check comes first so that no later read runs past the end.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {};
    auto u32 = [&](size_t at) {
        // PNG stores integers with the high byte first: 0, 0, 1, 0 reads as 256.
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    return {static_cast<float>(u32(16)), static_cast<float>(u32(20))};
}

}  // namespace

void RawImage::set_texture(Object* t) {
    if (t == texture_.get()) return;
    texture_ = t;
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::set_uvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVerticesDirty();
}

Vector2 RawImage::textureSize() const {
    auto* asset = dynamic_cast<const RawAsset*>(texture_.get());
    return asset ? PngSize(*asset) : Vector2{};
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    Vector2 size = textureSize();
    if (!rt || size.x <= 0 || size.y <= 0) return;
    // Anchors are joined first so that sizeDelta is the full size: a 256 pixel wide texture with a
    // uv width of 0.5 becomes 128 wide.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({std::round(size.x * uvRect_.width), std::round(size.y * uvRect_.height)});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color c = color();
    const Rect& uv = uvRect_;
    // Corners run bottom left, top left, top right, bottom right; the triangles below rely on this
    // order and share the diagonal from 0 to 2.
    vh.AddVert({r.xMin(), r.yMin()}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax()}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax()}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin()}, c, {uv.xMax(), uv.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void RawImage::CopyRawImage(const RawImage& o) {
    CopyGraphic(o);
    texture_ = o.texture_;
    uvRect_ = o.uvRect_;
}

std::unique_ptr<Component> RawImage::Clone() const {
    auto r = std::make_unique<RawImage>();
    r->CopyRawImage(*this);
    return r;
}

}  // namespace platform
