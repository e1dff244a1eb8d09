#pragma once
#include <memory>

#include "platform/addressables/AssetReference.h"

// One entry of the delayed-release queue: a reference and the real time after which it is due.
class AssetReferenceHolder {
public:
    AssetReferenceHolder(std::shared_ptr<platform::AssetReference> reference, float delTime)
        : Reference(std::move(reference)), DelTime(delTime) {}

    std::shared_ptr<platform::AssetReference> Reference;
    float DelTime;
};
