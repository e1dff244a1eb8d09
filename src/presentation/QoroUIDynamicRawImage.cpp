/*
 * Awake hides the image with its group and starts the load; OnLoaded sets the texture and restores
 * the cached look. _hidden tells whether the caches or the live values hold the true look. A
 * failed load leaves it set, so the image stays transparent.
 */
#include "presentation/QoroUIDynamicRawImage.h"

#include "assets/AssetModelFactory.h"
#include "platform/addressables/Addressables.h"
#include "platform/engine/PlayerPrefs.h"
#include "ui/RemapRef.h"

using namespace platform;

void QoroUIDynamicRawImage::Awake() {
    RawImage::Awake();
    // A copy cloned while waiting already carries the cached look and _hidden; reading the live
    // colour here could cache the transparent one.
    if (!_hidden) {
        _cacheColor = color();
        if (BindingCGroup) _cacheCGroupAlpha = BindingCGroup->alpha();
    }
    _hidden = true;
    Color hidden = _cacheColor;
    hidden.a = 0;
    set_color(hidden);
    if (BindingCGroup) BindingCGroup->set_alpha(0);
    std::string key = DefaultAddress;
    if (!AssetModelFactory::IsBlank(RawImageKey)) key = PlayerPrefs::GetString(RawImageKey, DefaultAddress);
    if (AssetModelFactory::IsBlank(DefaultAddress)) return;
    _rawImage = Addressables::LoadAssetAsync<Texture2D>(key);
    _rawImage.AddCompleted([this](const AsyncOperationHandle<Texture2D>& h) { OnLoaded(h); });
}

void QoroUIDynamicRawImage::OnLoaded(const AsyncOperationHandle<Texture2D>& handle) {
    Texture2D* texture = handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
    if (!texture || IsDestroyed()) return;
    set_texture(texture);
    _hidden = false;
    set_color(_cacheColor);
    if (BindingCGroup) BindingCGroup->set_alpha(_cacheCGroupAlpha);
}

void QoroUIDynamicRawImage::OnDestroy() {
    // The texture is taken off before its handle is released, so the image does not go on showing
    // an asset it no longer holds.
    set_texture(nullptr);
    if (_rawImage.IsValid()) Addressables::Release(_rawImage);
    RawImage::OnDestroy();
}

// The load handle is not copied: the copy's own Awake starts a load that the copy releases itself.
std::unique_ptr<Component> QoroUIDynamicRawImage::Clone() const {
    auto c = std::make_unique<QoroUIDynamicRawImage>();
    c->CopyRawImage(*this);
    c->DefaultAddress = DefaultAddress;
    c->RawImageKey = RawImageKey;
    c->BindingCGroup = BindingCGroup;
    c->_hidden = _hidden;
    c->_cacheColor = _cacheColor;
    c->_cacheCGroupAlpha = _cacheCGroupAlpha;
    return c;
}

void QoroUIDynamicRawImage::RemapReferences(const ReferenceMap& map) {
    RawImage::RemapReferences(map);
    RemapRef(BindingCGroup, map);
}
