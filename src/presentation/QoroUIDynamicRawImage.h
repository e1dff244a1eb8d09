#pragma once
#include <memory>
#include <string>

#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/addressables/RawAsset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"

// A raw image that loads its texture by asset key, or by a key kept in the
// preferences, and stays invisible (with its bound group) until it has it.
class QoroUIDynamicRawImage : public platform::RawImage {
public:
    std::string DefaultAddress;
    // A preference that may name another texture; blank: none.
    std::string RawImageKey;
    platform::Ref<platform::CanvasGroup> BindingCGroup;

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void OnLoaded(const platform::AsyncOperationHandle<platform::Texture2D>& handle);

    float _cacheCGroupAlpha = 1;
    platform::Color _cacheColor;
    platform::AsyncOperationHandle<platform::Texture2D> _rawImage;
};
