#pragma once
#include <memory>

#include "platform/ui/Shadow.h"

// An outline of copies of the mesh offset around a circle, drawn behind it.
class EzUIBetterOutline : public platform::Shadow {
public:
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Modify(platform::VertexHelper& vh) override;

private:
    int _divideAmoumt = 8;
};
