#pragma once
#include "assets/AssetObj.h"
#include "platform/engine/Object.h"

// The package of a scene, loaded by key as any engine object.
class SceneAsset : public AssetObj<platform::Object> {
public:
    SceneAsset() = default;
};
