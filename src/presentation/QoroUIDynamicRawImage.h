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

    // The colour it shows once its texture is in: while it waits, its own
    // colour is transparent.
    platform::Color shownColor() const { return _hidden ? _cacheColor : color(); }

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void OnLoaded(const platform::AsyncOperationHandle<platform::Texture2D>& handle);

    float _cacheCGroupAlpha = 1;
    platform::Color _cacheColor;
    // Woken and waiting: the colour and the group's alpha to restore are the
    // cached ones (a copy made meanwhile waits for the same).
    bool _hidden = false;
    platform::AsyncOperationHandle<platform::Texture2D> _rawImage;
};
