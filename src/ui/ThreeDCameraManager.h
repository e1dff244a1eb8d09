#pragma once
#include "framework/SingleBehavior.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderTexture.h"

// Lends the 3D camera on its own object to a render texture shown in the UI,
// and puts the camera back as it was.
class ThreeDCameraManager : public SingleBehavior<ThreeDCameraManager> {
public:
    platform::Ref<platform::RenderTexture> RenderTexture;

    // Renders into the texture from now on.
    void RenderLoop();
    void RenderOnce();
    void RecoverCamera();
    void Clear() { RecoverCamera(); }
    // Stops rendering into the texture; the camera stays held.
    void BreakRenderTexture();
    void SetCameraEnable(bool isEnable);
    void RecoverMaeraCullingMask(bool clearCache);

    platform::Camera* CachedCamera() const { return _cacheCamera.get(); }

private:
    void CacheCamera();
    void SetCamera(bool usePhysical);

    platform::Ref<platform::Camera> _cacheCamera;
    platform::Vector3 _cacheCameraPos;
    platform::Quaternion _cacheCameraRot;
    int _cacheCameraCullingMask = -1;
    float _cacheCameraFov = 60;
    bool _cacheUsePhysicalProperties = false;
};
