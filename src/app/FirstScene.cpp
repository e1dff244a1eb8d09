#include "app/FirstScene.h"

#include "assets/BundleMgr.h"
#include "assets/GameObjPool.h"
#include "framework/EzDebug.h"
#include "framework/GameApp.h"
#include "framework/Global.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/GameObject.h"

namespace {

template <class T>
T* Place(const char* name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

FirstScene BuildFirstScene(const FirstSceneSettings& settings) {
    FirstScene scene;
    bool contentOk = platform::Addressables::Initialize(settings.contentDir);

    // The global component's settings are in place before it wakes.
    auto* globalObj = platform::GameObject::Create("Global");
    globalObj->SetActive(false);
    scene.global = globalObj->AddComponent<Global>();

    scene.app = Place<GameApp>("App");
    globalObj->SetActive(true);
    Place<BundleMgr>("BundleMgr");
    Place<GameObjPool>("GameObjPool");
    if (!contentOk) EzDebug::LogError("content folder {0} has no readable catalog", settings.contentDir);
    return scene;
}
