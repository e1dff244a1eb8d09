/*
 * Answers sprites and fonts by name from two caches. OnInit fills them from the atlases and fonts
 * already set on the object, and Cache adds what it loads by key. The loads of one Cache call
 * share a counter, and the last to answer runs the caller's callback. OnAtlasRequested stands
 * apart: it lends an atlas to a callback and caches nothing.
 */
#include "assets/CommonResMgr.h"

#include <algorithm>
#include <cctype>

#include "assets/AssetModelFactory.h"
#include "platform/addressables/AssetReference.h"
#include "platform/text/Format.h"

using namespace platform;

void CommonResMgr::OnInit() {
    for (auto& atlas : CachedAtlass)
        if (atlas) CacheSprite(atlas.get());
    for (auto& font : UIFonts)
        if (font) CacheFont(font.get());
}

Sprite* CommonResMgr::GetSprite(const std::string& name) const {
    if (AssetModelFactory::IsBlank(name)) return nullptr;
    auto it = _cacheSpriteDic.find(name);
    return it == _cacheSpriteDic.end() ? nullptr : it->second.get();
}

Font* CommonResMgr::GetFont(const std::string& name) const {
    auto it = _cacheFontDic.find(name);
    return it == _cacheFontDic.end() ? nullptr : it->second.get();
}

void CommonResMgr::CacheFont(Font* font) {
    // The first font under a name stays; a later one is ignored.
    _cacheFontDic.try_emplace(font->name(), font);
}

void CommonResMgr::CacheSprite(const SpriteAtlas* atlas) {
    if (!atlas) return;
    for (auto& sprite : AtlasGetSprites(*atlas)) {
        std::string name = sprite->name();
        // The suffix is 7 characters long and may occur more than once: "icon(Clone)" is cached as
        // "icon", the name callers ask for.
        for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
        sprite->set_name(name);
        _cacheSpriteDic.try_emplace(name, std::move(sprite));
    }
}

void CommonResMgr::Cache(std::function<void()> callback) {
    bool shader = !ShaderAssetRes.empty();
    bool font = !FontAssetRes.empty() && !_isFontLoaded;
    // The total is fixed before any load starts, because a load may answer before its Load call
    // returns, and a count built up on the way could reach zero early. Two atlases, a shader and a
    // font not yet loaded give 2 + 1 + 1 = 4.
    auto count = std::make_shared<int>(static_cast<int>(AtlasAssetsRes.size()) + shader + font);
    if (*count == 0) {
        if (callback) callback();
        return;
    }
    // Each load gets its own copy of this function, but the copies share one count through the
    // shared_ptr.
    auto answer = [count, callback = std::move(callback)] {
        if (--*count == 0 && callback) callback();
    };
    // Copied: a callback may change the settings while the loads run.
    std::vector<std::string> atlases = AtlasAssetsRes;
    for (const std::string& res : atlases) LoadAtlas(res, answer);
    if (shader) LoadShader(answer);
    if (font) LoadFont(answer);
}

void CommonResMgr::LoadAtlas(const std::string& atlasRes, std::function<void()> cb) {
    // The handle is kept in a member because a local one would be gone before a later completion.
    auto& asset = _atlasAssets.emplace_back(std::make_unique<EzAtlasAsset>());
    asset->Load(atlasRes, [this, cb = std::move(cb)](SpriteAtlas* atlas) {
        if (atlas) CacheSprite(atlas);
        if (cb) cb();
    });
}

void CommonResMgr::LoadShader(std::function<void()> cb) {
    auto& asset = _shaderAssets.emplace_back(std::make_unique<ShaderAsset>());
    asset->Load(ShaderAssetRes, [cb = std::move(cb)](Shader*) {
        if (cb) cb();
    });
}

void CommonResMgr::LoadFont(std::function<void()> cb) {
    auto& asset = _fontAssets.emplace_back(std::make_unique<FontAsset>());
    asset->Load(FontAssetRes, [this, cb = std::move(cb)](Font* font) {
        // Set even when the font is null, so later Cache calls leave the font out of their count.
        _isFontLoaded = true;
        _mainFont = font;
        if (font) CacheFont(font);
        if (cb) cb();
    });
}

void CommonResMgr::OnAtlasRequested(const std::string& tag, std::function<void(SpriteAtlas*)> action) {
    std::string lower = tag;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The tag is lowercased for the key: "Common" asks for "artres/atlas/common".
    auto ref = std::make_shared<AssetReferenceT<SpriteAtlas>>(Format("artres/atlas/{0}", lower));
    ref->LoadAssetAsync().AddCompleted(
        [ref, action = std::move(action)](const AsyncOperationHandle<SpriteAtlas>& h) {
            if (action) action(h.Result());
            // Released right after the callback, so the callback needs a reference of its own to
            // use the atlas for longer.
            ref->ReleaseAsset();
        });
}
