#include "app/FirstScene.h"

#include "framework/GameApp.h"
#include "framework/Global.h"
#include "platform/engine/GameObject.h"

FirstScene BuildFirstScene(const FirstSceneSettings&) {
    FirstScene scene;
    // The global component's settings are in place before it wakes.
    auto* globalObj = platform::GameObject::Create("Global");
    globalObj->SetActive(false);
    scene.global = globalObj->AddComponent<Global>();

    auto* appObj = platform::GameObject::Create("App");
    scene.app = appObj->AddComponent<GameApp>();
    globalObj->SetActive(true);
    return scene;
}
