#pragma once
#include <memory>
#include <vector>

#include "platform/ui/BaseMeshEffect.h"

namespace platform {

// Draws a copy of the mesh, offset and in its own colour, behind the mesh.
class Shadow : public BaseMeshEffect {
public:
    Color effectColor() const { return effectColor_; }
    void set_effectColor(Color c);
    Vector2 effectDistance() const { return effectDistance_; }
    // Each coordinate within -600..600.
    void set_effectDistance(Vector2 d);
    // The copy's alpha is the effect's times the vertex's.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool on);

    std::unique_ptr<Component> Clone() const override;

protected:
    void Modify(VertexHelper& vh) override;
    // Turns the vertices [start, end) of the triangle list into offset copies in
    // `color` and appends the originals after the list.
    void ApplyShadow(std::vector<UIVertex>& verts, Color color, int start, int end, float x, float y) const;
    void CopyShadow(const Shadow& o);

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace platform
