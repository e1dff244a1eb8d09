#pragma once
#include <array>
#include <memory>

#include "platform/engine/Math.h"
#include "ui/EzUIAtlasImage.h"

// A card image whose four corners are pushed about to look broken.
class QoroUIBrokenCardImage : public EzUIAtlasImage {
public:
    // Per corner (bottom left, top left, top right, bottom right): the shift as
    // fractions of the image's width and height; the texture moves with it.
    std::array<platform::Vector2, 4> Point4{};

    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void OnPopulateMesh(platform::VertexHelper& vh) override;
};
