#include "presentation/QoroUIBrokenCardImage.h"

using namespace platform;

// Only a single quad has four corners to move; other meshes are drawn as built.
void QoroUIBrokenCardImage::OnPopulateMesh(VertexHelper& vh) {
    EzUIAtlasImage::OnPopulateMesh(vh);
    if (vh.currentVertCount() != 4) return;
    Rect r = GetPixelAdjustedRect();
    for (int i = 0; i < 4; ++i) {
        Vector2 d = Point4[static_cast<size_t>(i)];
        UIVertex v = vh.GetUIVertex(i);
        v.position = v.position + Vector3{d.x * r.width, d.y * r.height, 0};
        v.uv0 = v.uv0 + d;
        vh.SetUIVertex(v, i);
    }
}

std::unique_ptr<Component> QoroUIBrokenCardImage::Clone() const {
    auto c = std::make_unique<QoroUIBrokenCardImage>();
    c->CopyImage(*this);
    // The copy looks its sprite up in the atlas itself rather than share this image's.
    if (spriteAtlas()) c->SetAtlas(spriteAtlas(), SpriteName());
    c->Point4 = Point4;
    return c;
}
