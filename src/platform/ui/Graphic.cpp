/*
 * Setters store a value and leave a mark; nothing is drawn or built here until mesh() is read and
 * finds the vertex mark set. Layout changes go out at once to LayoutRebuilder instead. Raycast is
 * separate from the mesh: it walks from the graphic's object upward and asks the groups and
 * filters on the way.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::set_color(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVerticesDirty();
}

void Graphic::set_material(Material* m) {
    if (m == material_.get()) return;
    material_ = m;
    SetMaterialDirty();
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Rect Graphic::GetPixelAdjustedRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
    // A size the layout itself set must not start the layout again.
    if (!LayoutRebuilder::isRebuilding()) SetLayoutDirty();
}

const VertexHelper& Graphic::mesh() {
    // A material mark alone does not cause a rebuild. The reference returned is to the member, so
    // a later rebuild changes what the caller holds.
    if (verticesDirty_) Rebuild();
    return mesh_;
}

void Graphic::Rebuild() {
    // Cleared before the mesh is built, so a mark set by OnPopulateMesh or a modifier survives and
    // the next read builds again.
    verticesDirty_ = materialDirty_ = false;
    mesh_.Clear();
    Rect r = GetPixelAdjustedRect();
    // A negative width or height leaves the mesh empty, while a size of zero still fills it. The
    // modifiers run in both cases.
    if (rectTransform() && r.width >= 0 && r.height >= 0) OnPopulateMesh(mesh_);
    if (GameObject* go = gameObject())
        for (IMeshModifier* m : go->GetComponents<IMeshModifier>()) m->ModifyMesh(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    // The corners run from the minimum corner up, across and down; both triangles follow that
    // order and share the edge from 0 to 2.
    vh.AddVert({r.xMin(), r.yMin()}, color_, {0, 0});
    vh.AddVert({r.xMin(), r.yMax()}, color_, {0, 1});
    vh.AddVert({r.xMax(), r.yMax()}, color_, {1, 1});
    vh.AddVert({r.xMax(), r.yMin()}, color_, {1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        bool lastLevel = false;  // a canvas sorted on its own ends the walk after its object
        for (const auto& c : g->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->overrideSorting()) lastLevel = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
                // Once a group that ignores its parents has let the ray pass, later groups are
                // skipped, but raycast filters further up are still asked.
                if (ignoreParentGroups) continue;
                if (!group->blocksRaycasts()) return false;
                ignoreParentGroups = group->ignoreParentGroups();
                continue;
            }
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (lastLevel) break;
    }
    return true;
}

void Graphic::CopyGraphic(const Graphic& o) {
    // The mesh and the dirty marks are not copied, so a new object, whose marks start set, builds
    // its own mesh.
    color_ = o.color_;
    raycastTarget_ = o.raycastTarget_;
    material_ = o.material_;
}

}  // namespace platform
