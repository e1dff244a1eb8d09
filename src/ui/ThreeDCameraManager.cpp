/*
 * Holds the camera through _cacheCamera: the render methods take a snapshot of its settings and
 * point it at RenderTexture, and the other methods act only while it is held. RenderLoop leaves it
 * held with the texture attached, so an enabled camera goes on drawing there, while RenderOnce
 * draws once and lets go. RecoverCamera ends the hold, as RecoverMaeraCullingMask does when told
 * to clear.
 */
#include "ui/ThreeDCameraManager.h"

#include "platform/engine/GameObject.h"

void ThreeDCameraManager::CacheCamera() {
    platform::Camera* camera = GetComponent<platform::Camera>();
    // Assigned before the check, so a missing camera also ends an earlier hold.
    _cacheCamera = camera;
    if (!camera) return;
    platform::Transform* t = camera->transform();
    _cacheCameraPos = t->position();
    // Putting the local rotation back restores the world one while the parent stays.
    _cacheCameraRot = t->localRotation();
    _cacheCameraCullingMask = camera->cullingMask;
    _cacheCameraFov = camera->fieldOfView;
    _cacheUsePhysicalProperties = camera->usePhysicalProperties;
}

void ThreeDCameraManager::SetCamera(bool usePhysical) {
    // The snapshot must come before the changes below, or the lent usePhysicalProperties would be
    // saved as the original one.
    CacheCamera();
    platform::Camera* camera = _cacheCamera.get();
    if (!camera) return;
    camera->targetTexture = RenderTexture.get();
    camera->usePhysicalProperties = usePhysical;
}

void ThreeDCameraManager::RenderLoop() {
    SetCamera(false);
    if (platform::Camera* camera = _cacheCamera.get()) camera->Render();
}

void ThreeDCameraManager::RenderOnce() {
    SetCamera(false);
    if (platform::Camera* camera = _cacheCamera.get()) camera->Render();
    RecoverCamera();
}

void ThreeDCameraManager::RecoverCamera() {
    platform::Camera* camera = _cacheCamera.get();
    if (!camera) return;
    camera->transform()->set_position(_cacheCameraPos);
    camera->transform()->set_localRotation(_cacheCameraRot);
    camera->cullingMask = _cacheCameraCullingMask;
    camera->fieldOfView = _cacheCameraFov;
    camera->usePhysicalProperties = _cacheUsePhysicalProperties;
    _cacheCamera.reset();
}

void ThreeDCameraManager::BreakRenderTexture() {
    platform::Camera* camera = _cacheCamera.get();
    if (!camera) return;
    camera->cullingMask = _cacheCameraCullingMask;
    camera->targetTexture = nullptr;
}

void ThreeDCameraManager::SetCameraEnable(bool isEnable) {
    if (platform::Camera* camera = _cacheCamera.get()) camera->set_enabled(isEnable);
}

void ThreeDCameraManager::RecoverMaeraCullingMask(bool clearCache) {
    platform::Camera* camera = _cacheCamera.get();
    if (!camera) return;
    camera->cullingMask = _cacheCameraCullingMask;
    // Once let go, a later RecoverCamera does nothing, so position, rotation and field of view
    // stay as they are now.
    if (clearCache) _cacheCamera.reset();
}
