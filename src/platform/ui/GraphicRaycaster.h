#pragma once
#include <memory>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

class Canvas;

// Finds the graphics of the canvas on its object under a pointer: raycast
// targets whose rectangle holds the point and that no filter above turns
// away, front (drawn last) to back. Graphics of nested canvases belong to
// those canvases' own raycasters.
class GraphicRaycaster : public UIBehaviour {
public:
    Canvas* canvas() const;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    // The enabled raycasters, in the order they were enabled.
    static std::vector<GraphicRaycaster*> All();

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<GraphicRaycaster>(); }
};

}  // namespace platform
