#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/EzAtlasAsset.h"
#include "assets/FontAsset.h"
#include "assets/ShaderAsset.h"
#include "framework/SingleBehavior.h"
#include "platform/addressables/RawAsset.h"
#include "platform/addressables/Sprite.h"

// The shared sprites and fonts by name: filled from the atlases and fonts set
// in the scene when it wakes, and by Cache from keys. A scene singleton of the
// first scene; entries stay for the run.
class CommonResMgr : public SingleBehavior<CommonResMgr> {
  public:
    // Scene settings.
    std::vector<platform::Ref<platform::SpriteAtlas>> CachedAtlass;
    std::vector<platform::Ref<platform::Font>> UIFonts;
    std::vector<std::string> AtlasAssetsRes;
    std::string ShaderAssetRes;
    std::string FontAssetRes;

    void OnInit() override;

    // Null for an empty or blank name and for a name not cached.
    platform::Sprite* GetSprite(const std::string& name) const;
    platform::Font* GetFont(const std::string& name) const;
    // Loads the atlases, the shader and the font of the settings and calls
    // back once all have answered (at once when there is nothing to load).
    void Cache(std::function<void()> callback);
    // Loads the atlas "artres/atlas/{tag in lower case}" and hands it (null on
    // failure) to action; the atlas is given up right after.
    void OnAtlasRequested(const std::string& tag, std::function<void(platform::SpriteAtlas*)> action);
    void CacheSprite(const platform::SpriteAtlas* atlas);

    void LoadAtlas(const std::string& atlasRes, std::function<void()> cb);
    void LoadShader(std::function<void()> cb);
    void LoadFont(std::function<void()> cb);

    platform::Font* MainFont() const { return _mainFont.get(); }
    void SetMainFont(platform::Font* font) { _mainFont = font; }
    bool IsFontLoaded() const { return _isFontLoaded; }

  private:
    void CacheFont(platform::Font* font);

    bool _isFontLoaded = false;
    // The cache owns its sprite copies; the first sprite of a name stays, so
    // images showing it never lose it to a later atlas.
    std::map<std::string, std::unique_ptr<platform::Sprite>> _cacheSpriteDic;
    std::map<std::string, platform::Ref<platform::Font>> _cacheFontDic;
    platform::Ref<platform::Font> _mainFont;
    // Never released: what Cache loads stays loaded for the run.
    std::vector<std::unique_ptr<EzAtlasAsset>> _atlasAssets;
    std::vector<std::unique_ptr<ShaderAsset>> _shaderAssets;
    std::vector<std::unique_ptr<FontAsset>> _fontAssets;
};
