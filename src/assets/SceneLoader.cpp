#include "assets/SceneLoader.h"

#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// The engine loads a scene on the frame after it is asked for, like an
// asynchronous load that activates at once.
Routine LoadSceneByName(std::string name, bool& done) {
    co_await NextFrame{};
    Engine::Current()->LoadScene(std::move(name));
    done = true;
}

}  // namespace

void SceneLoader::AsnycLoadLevel(const std::string& name, OnLevelLoad callback, bool isAdded) {
    if (isLoading) return;
    isLoading = true;
    if (sceneAsset) {
        sceneAsset->Release();
        sceneAsset.reset();
    }
    onLoad = std::move(callback);
    levelName = name;
    if (isAdded) {
        StartCoroutine(LoadScene());
        return;
    }
    sceneAsset = std::make_shared<SceneAsset>();
    sceneAsset->Load(levelName, [self = Ref<SceneLoader>(this)](Object*) {
        if (SceneLoader* s = self.get()) s->StartCoroutine(s->LoadScene());
    });
}

Routine SceneLoader::LoadScene() {
    if (switchByEmptyScene) {
        bool emptyLoaded = false;
        StartCoroutine(LoadSceneByName("empty", emptyLoaded));
        while (!emptyLoaded) co_await NextFrame{};
        if (GameObjPool* pool = GameObjPool::Instance()) pool->Clear();
        if (BundleMgr* queue = BundleMgr::Instance()) queue->GC(true);
    }
    bool loaded = false;
    StartCoroutine(LoadSceneByName(levelName, loaded));
    while (!loaded) co_await NextFrame{};
    isLoading = false;
    OnLevelLoad callback = std::move(onLoad);
    onLoad = nullptr;
    OnSceneLoaded();
    if (callback) callback(1, true);
}

void SceneLoader::OnSceneLoaded() {
    if (sceneAsset) StartCoroutine(sceneAsset->DelayRelease());
}
