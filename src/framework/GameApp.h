#pragma once
#include <memory>

#include "framework/App.h"
#include "platform/engine/GameObject.h"

class EzTextAsset;

// The game's application object: tween library, view layers, content update,
// save store and the Lua host, in the order of the start-up road.
class GameApp : public App {
public:
    platform::Ref<platform::GameObject> Splash;
    // The start-up content update (a component implementing IPatch); none: the game starts at once.
    platform::Ref<platform::Behaviour> Patch;
    std::shared_ptr<EzTextAsset> AppConfig;

    void OnLaunch() override;
    void OnPause(bool pauseStatus) override;
    void OnQuit() override;

    void StartPatch();
    void StartGame();
    void Prepare(std::function<void()> completion);
    void DestroySplash();
    void DestroyPatch();

    bool IsPlay() const { return _isPlay; }

protected:
    void Update() override;

private:
    bool _isPlay = false;
};
