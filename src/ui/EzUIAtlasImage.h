#pragma once
#include <memory>
#include <string>

#include "platform/addressables/RawAsset.h"
#include "platform/addressables/Sprite.h"
#include "platform/ui/Image.h"

// An image that takes its sprite by name from a sprite atlas.
class EzUIAtlasImage : public platform::Image {
public:
    // The shown sprite's name; empty without a sprite.
    std::string SpriteName() const;
    // An empty name removes the sprite; the same name again changes nothing.
    void set_SpriteName(const std::string& name);
    void ChangeSprite(const std::string& spriteName, bool nativeSize = false);
    // A null atlas keeps the current one.
    void SetAtlas(platform::SpriteAtlas* atlas, const std::string& spriteName, bool nativeSize = false);
    platform::SpriteAtlas* spriteAtlas() const { return _spriteAtlas.get(); }

    void Awake() override;
    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    // Atlas lookups hand out sprites of their own, which this image keeps.
    void ShowAtlasSprite(const std::string& name);

    platform::Ref<platform::SpriteAtlas> _spriteAtlas;
    int _atlasId = -1;
    std::string _spriteName;
    std::unique_ptr<platform::Sprite> _ownSprite;
};
