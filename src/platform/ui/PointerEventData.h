#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace platform {

class Camera;
class GraphicRaycaster;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One hit of a pointer ray, front to back by the event system's order.
struct RaycastResult {
    Ref<GameObject> gameObject;
    GraphicRaycaster* module = nullptr;  // the raycaster that found it
    float distance = 0;
    int index = 0;           // its place in the raycaster's own results
    int depth = 0;           // draw order within its root canvas: higher is drawn later, on top
    int sortingOrder = 0;    // its canvas's sorting order
    int64_t rootCanvas = 0;  // instance id of its root canvas
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What the event system knows of one pointer, handed to every handler.
class PointerEventData {
public:
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;       // screen pixels
    Vector2 delta;          // since the last event
    Vector2 pressPosition;  // where the press began
    float clickTime = 0;    // unscaled time of the last press
    int clickCount = 0;     // presses in quick succession on the same object
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerClick;     // the click handler of the press
    Ref<GameObject> pointerDrag;      // the drag handler of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object entered, from the hit up

    // The handler of the press (the object that took the pointer down).
    GameObject* pointerPress() const { return pointerPress_.get(); }
    GameObject* lastPress() const { return lastPress_.get(); }
    void set_pointerPress(GameObject* go) {
        if (go == pointerPress_.get()) return;
        lastPress_ = pointerPress_;
        pointerPress_ = go;
    }

    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    const Camera* pressEventCamera() const { return nullptr; }
    const Camera* enterEventCamera() const { return nullptr; }

private:
    Ref<GameObject> pointerPress_, lastPress_;
};

}  // namespace platform
