#pragma once
#include <memory>

#include "platform/addressables/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/VertexHelper.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;

// Reworks the mesh a graphic built, before it is drawn.
class IMeshModifier {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

protected:
    ~IMeshModifier() = default;
};

// May turn away pointer rays that reach a graphic at or below its object.
class ICanvasRaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;

protected:
    ~ICanvasRaycastFilter() = default;
};

// Something the canvas draws: a colour, a material and a mesh built on demand
// from its rectangle. Changes mark the mesh, the material or the layout dirty;
// the mesh is rebuilt, and the mesh modifiers of its object run, the next
// time it is read.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void set_color(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool on) { raycastTarget_ = on; }
    Material* material() const { return material_.get(); }
    void set_material(Material* m);

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on its object or above.
    Canvas* canvas() const;
    // The rectangle drawn into; headless drawing needs no pixel snapping.
    Rect GetPixelAdjustedRect() const;

    bool verticesDirty() const { return verticesDirty_; }
    bool materialDirty() const { return materialDirty_; }
    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() { materialDirty_ = true; }
    // Asks the layout that holds this graphic to run again.
    void SetLayoutDirty();
    void SetAllDirty();

    // The mesh as drawn: rebuilt first when marked dirty.
    const VertexHelper& mesh();
    // Builds the mesh and clears the marks.
    void Rebuild();

    // Whether a ray at the point may hit this graphic: canvas groups that
    // block no rays and raycast filters above it say no.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    virtual void SetNativeSize() {}

    void OnEnable() override { SetAllDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnRectTransformDimensionsChange() override;

protected:
    // Fills the mesh: by default one quad over the rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void CopyGraphic(const Graphic& o);

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    Ref<Material> material_;
    bool verticesDirty_ = true, materialDirty_ = true;
    VertexHelper mesh_;
};

}  // namespace platform
