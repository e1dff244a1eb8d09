#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/TestInputDriver.h"
#include "platform/ui/UIBehaviour.h"

namespace platform {

// Turns pointer input into UI events, once a frame: the raycasters find what
// lies under the pointer; down, up, click, drag and drop go to the nearest
// handler up the hierarchy, enter and exit to every object entered or left.
// The first enabled event system is the current one; only it processes input.
class EventSystem : public UIBehaviour {
public:
    static EventSystem* current();

    // The pixels a pointer must move before a press becomes a drag.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void set_pixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

    // Where the input comes from.
    TestInputDriver& input() { return input_; }

    // Every hit of all raycasters, front to back: by the canvas sorting order,
    // then by drawing order within a root canvas.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Where the pointer was last seen, in screen pixels; (0, 0) before any input.
    Vector2 PointerPosition(int pointerId = 0) const;
    // True while the pointer is over a UI object.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one, telling both.
    void SetSelectedGameObject(GameObject* go, PointerEventData* data = nullptr);

    // Processes the input queued since the last frame.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override;

private:
    PointerEventData& Pointer(int id);
    void Process(const TestInputDriver::Action& a);
    void Press(PointerEventData& data, GameObject* over);
    void Release(PointerEventData& data, GameObject* over);
    void Drag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* target);

    int pixelDragThreshold_ = 10;
    TestInputDriver input_;
    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace platform
