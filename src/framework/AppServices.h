#pragma once
#include <functional>

#include "platform/engine/Routine.h"

// The later subsystems that the start-up road, the frame step, pause and quit
// call into. Each is absent until the subsystem that provides it is installed
// (by the host that builds the first scene); an absent one is skipped.

// Unpacks the packaged assets into the run directory on first start.
class IAssetUnpacker {
  public:
    virtual ~IAssetUnpacker() = default;
    virtual void ReleaseApkRes() = 0;
    virtual float GetProgress() const = 0;
    // A frame-driven wait that calls `finish(isSuccess)` once, when unpacking is done.
    virtual platform::Routine WaitFor(std::function<void(bool)> finish) = 0;
};

// The progress bar shown while unpacking.
class IProgressBar {
  public:
    virtual ~IProgressBar() = default;
    // Shows the bar, which reads `progress` every frame.
    virtual void Begin(std::function<float()> progress) = 0;
    virtual void ProgressOver() = 0;
};

// The tween library.
class ITweenLibrary {
  public:
    virtual ~ITweenLibrary() = default;
    virtual void Init(bool recycleAllByDefault, bool useSafeMode) = 0;
    virtual void SetTweensCapacity(int tweens, int sequences) = 0;
    // Kills every tween; kill callbacks run now.
    virtual void KillAll(bool complete) = 0;
};

// The start-up content update, a component of the first scene.
class IPatch {
  public:
    virtual ~IPatch() = default;
    virtual void Run() = 0;
    // The scripts' end of the update screen: the bar stops, then the screen goes.
    virtual void SetUpdateFinish(bool finish) = 0;
    virtual void TryDistroyUpdateView() = 0;
};

// The Lua host.
class IScriptHost {
  public:
    virtual ~IScriptHost() = default;
    // Creates the Lua environment and loads the script archive; `loaded` runs once it is in memory.
    virtual void Init(std::function<void()> loaded) = 0;
    virtual void Start() = 0;
    virtual void Update(float deltaTime, float unscaledDeltaTime) = 0;
    virtual void OnPause(bool pauseStatus) = 0;
    virtual void Relsease(bool callExit) = 0;
};

struct AppServices {
    IAssetUnpacker* unpacker = nullptr;
    ITweenLibrary* tweens = nullptr;
    IScriptHost* scriptHost = nullptr;
    std::function<void()> layoutViewLayers;  // the view layers fit the screen
    std::function<void()> initSaveStore;     // the encrypted save store's settings
    std::function<void(bool)> adSdkPause;    // the ad SDK's own pause entry
    std::function<void()> shutDownWorkers;   // the worker executors stop and join

    static AppServices& Get() {
        static AppServices services;
        return services;
    }
    static void Reset() { Get() = AppServices{}; }
};
