#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/RenderTexture.h"
#include "platform/ui/RawImage.h"

// The 3D companion of the level map: a model (and optionally a butterfly
// placed like it) that the 3D camera renders into a texture shown by a raw
// image. Holds at most one of each. Main thread only.
class QoroDogManager {
public:
    using CallBack = std::function<void()>;

    // The 3D camera's side, installed by whoever owns that camera: start
    // rendering into the texture every frame, and let go of it. Either may be empty.
    struct ModelCamera {
        std::function<void(platform::RenderTexture*)> RenderLoop;
        std::function<void()> BreakRenderTexture;
    };

    static QoroDogManager& theInstance();
    static void SetModelCamera(ModelCamera camera) { camera_() = std::move(camera); }

    // The dog instance's transform; null while none is shown.
    platform::Ref<platform::Transform> dogPrefab;

    // Replaces the dog by an instance of the template at `address`, placed
    // locally as given; the first dog also gets the render texture, shown by
    // `rawImage` (may be null). `callBack` runs once the dog is shown.
    void Init(const std::string& address, platform::RawImage* rawImage, float scale, float posX, float posY,
              float posZ, float eulerX, float eulerY, float eulerZ, CallBack callBack);
    void DestroyDog();
    // Replaces the butterfly by an instance of the template at `address`, placed like the dog.
    void LoadButterfly(const std::string& address);
    void DestroyButterfly();

    platform::RenderTexture* renderTexture() const { return _rTexture.get(); }
    platform::GameObject* butterfly() const { return _butterflyPrefab.get(); }

    // Forgets everything, the camera's side included.
    static void ResetForTests();

private:
    static ModelCamera& camera_() {
        static ModelCamera c;
        return c;
    }
    static void DestroyInstance(platform::GameObject* go);

    std::unique_ptr<platform::RenderTexture> _rTexture;
    platform::Ref<platform::GameObject> _butterflyPrefab;
    // Loads on their way; a newer request drops the older one.
    platform::AsyncOperationHandle<platform::GameObject> _dogLoad, _butterflyLoad;
};
