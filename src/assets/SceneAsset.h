#pragma once
#include <memory>

#include "assets/AssetObj.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

// The package of a scene, loaded by key as any engine object.
class SceneAsset : public AssetObj<platform::Object>, public std::enable_shared_from_this<SceneAsset> {
public:
    SceneAsset() = default;

    // At the end of the current frame, unloads the held package but keeps
    // what was taken from it; the handle itself stays until released. The
    // routine keeps the handle alive until it has run.
    platform::Routine DelayRelease() { return UnloadAtEndOfFrame(shared_from_this()); }
    // The headless asset system keeps no package apart from its assets, so
    // unloading one frees nothing; it is recorded for the scene switch.
    bool PackageUnloaded() const { return _packageUnloaded; }

private:
    static platform::Routine UnloadAtEndOfFrame(std::shared_ptr<SceneAsset> self) {
        co_await platform::EndOfFrame{};
        self->_packageUnloaded = true;
    }
    bool _packageUnloaded = false;
};
