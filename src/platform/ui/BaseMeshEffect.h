#pragma once
#include "platform/ui/Graphic.h"

namespace platform {

// Base of the components that rework the mesh of the graphic on their
// object; a change to the effect rebuilds that mesh.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    Graphic* graphic() const { return GetComponent<Graphic>(); }

    // Does nothing while the effect is inactive or disabled.
    void ModifyMesh(VertexHelper& vh) final;

    void OnEnable() override { MarkGraphic(); }
    void OnDisable() override { MarkGraphic(); }

protected:
    virtual void Modify(VertexHelper& vh) = 0;
    void MarkGraphic() const {
        if (Graphic* g = graphic()) g->SetVerticesDirty();
    }
};

inline void BaseMeshEffect::ModifyMesh(VertexHelper& vh) {
    if (isActiveAndEnabled()) Modify(vh);
}

}  // namespace platform
