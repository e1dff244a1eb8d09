#pragma once
#include "platform/engine/Math.h"

namespace platform {

class Camera;
class RectTransform;
class Transform;

// Screen points and rectangles. Headless canvases have no projection: world
// space is screen space, whatever the camera.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The screen point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, const Camera* camera);
};

}  // namespace platform
