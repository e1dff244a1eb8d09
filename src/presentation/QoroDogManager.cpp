/*
 * Loads, places and tears down the dog and butterfly instances, one of each at a time. Each
 * request first destroys the previous instance and drops its pending load, then finishes in a
 * completion handler. The dog's handler also creates the render texture and hands it to the raw
 * image and the installed camera hooks, so SetModelCamera has to come before the dog finishes
 * loading.
 */
#include "presentation/QoroDogManager.h"

#include "platform/addressables/Addressables.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

void Cancel(AsyncOperationHandle<GameObject>& load) {
    // Only an unfinished load is released here; a finished one has produced an instance, which
    // DestroyInstance gives back.
    if (load.IsValid() && !load.IsDone()) Addressables::Release(load);
    load = {};
}

}  // namespace

QoroDogManager& QoroDogManager::theInstance() {
    static QoroDogManager instance;
    return instance;
}

void QoroDogManager::Init(const std::string& address, RawImage* rawImage, float scale, float posX, float posY,
                          float posZ, float eulerX, float eulerY, float eulerZ, CallBack callBack) {
    DestroyDog();
    // The handler runs later, when the image may be gone; the Ref lets it check for that.
    Ref<RawImage> image(rawImage);
    _dogLoad = Addressables::InstantiateAsync(address);
    _dogLoad.AddCompleted([=, this](const AsyncOperationHandle<GameObject>& h) {
        GameObject* dog = h.Result();
        // After a failed load there is no texture and `callBack` does not run.
        if (!dog) return;
        dogPrefab = dog->transform();
        dog->SetActive(true);
        Transform* t = dog->transform();
        t->set_localPosition({posX, posY, posZ});
        t->set_localRotation(Quaternion::Euler(eulerX, eulerY, eulerZ));
        t->set_localScale({scale, scale, scale});
        if (!_rTexture) {
            _rTexture = std::make_unique<RenderTexture>(512, 512, 24, RenderTextureFormat::ARGB32);
            if (image) image->set_texture(_rTexture.get());
            if (camera_().RenderLoop) camera_().RenderLoop(_rTexture.get());
        }
        if (callBack) callBack();
    });
}

void QoroDogManager::DestroyDog() {
    Cancel(_dogLoad);
    if (dogPrefab) DestroyInstance(dogPrefab->gameObject());
    dogPrefab.reset();
    if (!_rTexture) return;
    // The camera has to let go of the texture before it is released and freed below.
    if (camera_().BreakRenderTexture) camera_().BreakRenderTexture();
    _rTexture->Release();
    _rTexture.reset();
}

void QoroDogManager::LoadButterfly(const std::string& address) {
    DestroyButterfly();
    _butterflyLoad = Addressables::InstantiateAsync(address);
    _butterflyLoad.AddCompleted([this](const AsyncOperationHandle<GameObject>& h) {
        GameObject* butterfly = h.Result();
        if (!butterfly) return;
        _butterflyPrefab = butterfly;
        // The dog's placement is read when the butterfly arrives, not when it was requested. A dog
        // that finishes later does not move it.
        butterfly->SetActive(true);
        // Placed like the dog; without one it keeps its template's placement.
        if (!dogPrefab) return;
        Transform* t = butterfly->transform();
        t->set_localPosition(dogPrefab->localPosition());
        t->set_localRotation(dogPrefab->localRotation());
        t->set_localScale(dogPrefab->localScale());
    });
}

void QoroDogManager::DestroyButterfly() {
    Cancel(_butterflyLoad);
    if (_butterflyPrefab) DestroyInstance(_butterflyPrefab.get());
    _butterflyPrefab.reset();
}

// At once, giving the asset system's count on the template back.
void QoroDogManager::DestroyInstance(GameObject* go) {
    Addressables::ReleaseInstance(go);
    if (Engine* engine = Engine::Current()) engine->DestroyImmediate(go);
}

// Drops handles and references without releasing loads, destroying instances or calling the
// camera's hooks; DestroyDog and DestroyButterfly do the real teardown.
void QoroDogManager::ResetForTests() {
    QoroDogManager& m = theInstance();
    m._dogLoad = {};
    m._butterflyLoad = {};
    m.dogPrefab.reset();
    m._butterflyPrefab.reset();
    m._rTexture.reset();
    camera_() = {};
}
