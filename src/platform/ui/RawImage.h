#pragma once
#include <memory>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

// Draws a texture, or the part of it in the uv rectangle; without a texture
// it draws a plain quad in its colour.
class RawImage : public Graphic {
public:
    // Any texture asset.
    Object* texture() const { return texture_.get(); }
    void set_texture(Object* t);
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r);

    // The texture's pixel size; empty when it is not known (headless textures
    // other than PNG files have none).
    Vector2 textureSize() const;
    // The uv rectangle's share of the texture, in whole pixels; anchors brought together.
    void SetNativeSize() override;

    std::unique_ptr<Component> Clone() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void CopyRawImage(const RawImage& o);

private:
    Ref<Object> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform
