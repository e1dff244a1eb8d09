#pragma once
#include <memory>

#include "platform/addressables/AssetReference.h"

// Where given-up asset references go to be released later. The delayed-release
// queue registers itself here, so that handles and the instance pool can hand
// references over without knowing the queue.
class IAssetReleaseSink {
public:
    virtual ~IAssetReleaseSink() = default;
    virtual void AddDelete(std::shared_ptr<platform::AssetReference> reference) = 0;

    static IAssetReleaseSink* Current() { return current_; }
    static void SetCurrent(IAssetReleaseSink* sink) { current_ = sink; }

    // Queues the reference when a sink exists, else releases its asset at once.
    static void ReleaseLater(std::shared_ptr<platform::AssetReference> reference) {
        if (!reference) return;
        if (current_) current_->AddDelete(std::move(reference));
        else reference->ReleaseAsset();
    }

private:
    static inline IAssetReleaseSink* current_ = nullptr;
};
