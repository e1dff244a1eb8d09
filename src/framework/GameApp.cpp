/*
 * Drives the application from launch to quit: an optional patch step, then preparation, then the
 * script host's start and its frame updates. _isPlay is the gate between these phases: it is set
 * once preparation completes, and until then frames and pauses do not reach the scripts.
 */
#include "framework/GameApp.h"

#include "framework/AsynExecWorker.h"
#include "framework/EzDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

using platform::Application;

void GameApp::OnLaunch() {
    App::OnLaunch();
    AppServices& s = AppServices::Get();
    if (s.tweens) {
        s.tweens->Init(true, true);
        s.tweens->SetTweensCapacity(250, 50);
    }
    EzDebug::Log("App start ============================>");
    EzDebug::Log("original version : {0}", Application::version());
    EzDebug::Log("game quality = {0}", platform::QualitySettings::GetQualityLevel());
    EzDebug::Log("support gles3.0 : {0}", platform::SystemInfo::graphicsDeviceType() == "OpenGLES3");
    if (s.layoutViewLayers) s.layoutViewLayers();
    StartPatch();
}

void GameApp::StartPatch() {
    // The cast gives null both for an empty Patch and for one that is not an IPatch; either way
    // the game starts at once.
    if (auto* patch = dynamic_cast<IPatch*>(Patch.get())) patch->Run();
    else StartGame();
}

void GameApp::StartGame() {
    Prepare([this] {
        // Set before the host starts, so OnQuit still releases a host whose Start threw.
        _isPlay = true;
        IScriptHost* host = AppServices::Get().scriptHost;
        if (!host) return;
        try {
            host->Start();
        } catch (const std::exception& e) {
            // Without their start the scripts drive nothing: the run cannot go on.
            EzDebug::LogException("the scripts could not start: ", e);
            Application::Fail(std::string("the scripts could not start: ") + e.what());
        }
    });
}

void GameApp::Prepare(std::function<void()> completion) {
    AppServices& s = AppServices::Get();
    // Runs before the script host's Init, so the store is set up by the time scripts load.
    if (s.initSaveStore) s.initSaveStore();
    if (!s.scriptHost) {
        EzDebug::Log("no script host: start-up ends with the game prepared");
        return;
    }
    s.scriptHost->Init(std::move(completion));
}

void GameApp::Update() {
    if (!_isPlay) return;
    if (IScriptHost* host = AppServices::Get().scriptHost)
        host->Update(platform::Time::deltaTime(), platform::Time::unscaledDeltaTime());
    // Runs after the scripts' update, and also when there is no host.
    AsynExecWorker::Instance().UpdateDone();
}

void GameApp::OnPause(bool pauseStatus) {
    // Called ahead of the gate, so the base class also hears of pauses during patching.
    App::OnPause(pauseStatus);
    if (!_isPlay) return;
    if (IScriptHost* host = AppServices::Get().scriptHost) host->OnPause(pauseStatus);
}

void GameApp::OnQuit() {
    AppServices& s = AppServices::Get();
    if (s.tweens) s.tweens->KillAll(false);
    if (_isPlay)
        if (IScriptHost* host = s.scriptHost) host->Relsease(true);
    // Workers may have been started by anything (a log upload, a look-up), not only the scripts.
    AsynExecWorker::Instance().ShutDown();
    App::OnQuit();
}

void GameApp::DestroySplash() {
    if (Splash) platform::Destroy(Splash.get());
    Splash.reset();
}

void GameApp::DestroyPatch() {
    // Destroys the whole game object, not just the component, and must come before the reset that
    // drops the pointer.
    if (Patch) platform::Destroy(Patch->gameObject());
    Patch.reset();
}
