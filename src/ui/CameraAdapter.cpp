/*
 * Scales the camera's field of view by design aspect over screen aspect, both measured once in
 * `Start`.
 */
#include "ui/CameraAdapter.h"

#include "platform/ui/Screen.h"
#include "ui/RemapRef.h"

using namespace platform;

void CameraAdapter::Start() {
    _screenScale = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    if (!targetCamera) return;
    _fov = targetCamera->fieldOfView;
    Resize();
}

void CameraAdapter::Resize() {
    // Works from the saved `_fov`, so repeated calls do not compound: 60 degrees at aspect 1.333
    // gives about 80.
    if (targetCamera) targetCamera->fieldOfView = _fov * (_standardScale / _screenScale);
}

std::unique_ptr<Component> CameraAdapter::Clone() const {
    auto c = std::make_unique<CameraAdapter>();
    c->_standardScale = _standardScale;
    c->targetCamera = targetCamera;
    return c;
}

void CameraAdapter::RemapReferences(const ReferenceMap& map) {
    RemapRef(targetCamera, map);
}
