#pragma once
#include <deque>
#include <memory>

#include "assets/AssetReferenceHolder.h"
#include "assets/IAssetReleaseSink.h"
#include "framework/SingleBehavior.h"
#include "platform/engine/Routine.h"

// The delayed-release queue: references given up are released DEL_TIME
// seconds of real time later, by a pass that runs every CLEAR_PERIOD seconds
// of frame time and also starts the instance pool's idle clean. A scene
// singleton of the first scene.
class BundleMgr : public SingleBehavior<BundleMgr>, public IAssetReleaseSink {
public:
    static constexpr float DEL_TIME = 15;
    static constexpr float CLEAR_PERIOD = 5;

    void AddDelete(std::shared_ptr<platform::AssetReference> asset) override;
    // One frame later, releases the due entries at the head of the queue.
    platform::Routine TryDelete();
    // Forced clean: with delNoRef, releases the whole queue now.
    void GC(bool delNoRef);
    void DeleteNoRefBundles();
    size_t WaitingCount() const { return _waitingDelBundles.size(); }

    void OnInit() override { SetCurrent(this); }
    void OnQuit() override {
        if (Current() == this) SetCurrent(nullptr);
    }
    void Update() override;

private:
    float _clearDeltaTime = 0;
    std::deque<AssetReferenceHolder> _waitingDelBundles;  // in due order: every entry waits as long
};
