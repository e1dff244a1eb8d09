#pragma once
#include <memory>

#include "platform/ui/Graphic.h"

// An invisible graphic that only catches pointer rays.
class EzUIEmpty4Raycast : public platform::Graphic {
public:
    std::unique_ptr<platform::Component> Clone() const override {
        auto c = std::make_unique<EzUIEmpty4Raycast>();
        c->CopyGraphic(*this);
        return c;
    }

protected:
    void OnPopulateMesh(platform::VertexHelper& vh) override { vh.Clear(); }
};
