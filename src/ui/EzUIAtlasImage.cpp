/*
 * Shows sprites looked up by name in an atlas and owns the sprite object created for each lookup.
 * _spriteName holds the last name asked for, apart from the sprite shown, so a repeated request
 * can return early. Awake fills it from the sprite already on the image.
 */
#include "ui/EzUIAtlasImage.h"

#include <algorithm>

#include "ui/RemapRef.h"

using namespace platform;

std::string EzUIAtlasImage::SpriteName() const { return sprite() ? sprite()->name() : std::string(); }

void EzUIAtlasImage::ShowAtlasSprite(const std::string& name) {
    std::unique_ptr<Sprite> found;
    std::vector<std::string> names = AtlasSpriteNames(*_spriteAtlas);
    if (std::find(names.begin(), names.end(), name) != names.end())
        found = std::make_unique<Sprite>(name + "(Clone)");
    // The image switches to the new sprite before the next line destroys the old one, so it is not
    // left pointing at a dead object. A name the atlas lacks leaves found null and shows no
    // sprite.
    set_sprite(found.get());
    _ownSprite = std::move(found);
}

void EzUIAtlasImage::set_SpriteName(const std::string& name) {
    if (name.empty()) {
        _spriteName.clear();
        set_sprite(nullptr);
        _ownSprite.reset();
        return;
    }
    if (name == _spriteName) return;
    _spriteName = name;
    if (_spriteAtlas) ShowAtlasSprite(name);
}

void EzUIAtlasImage::ChangeSprite(const std::string& spriteName, bool nativeSize) {
    set_SpriteName(spriteName);
    if (sprite() && nativeSize) SetNativeSize();
}

void EzUIAtlasImage::SetAtlas(SpriteAtlas* atlas, const std::string& spriteName, bool nativeSize) {
    if (atlas) _spriteAtlas = atlas;
    if (!spriteName.empty()) ChangeSprite(spriteName, nativeSize);
}

void EzUIAtlasImage::Awake() {
    Sprite* s = sprite();
    if (!s) return;
    // Copies made from atlases carry "(Clone)" in their names; the atlas knows them without it.
    std::string name = s->name();
    // The 7 is the length of "(Clone)". Looping handles repeated copies: "icon(Clone)(Clone)"
    // becomes "icon".
    for (size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
    _spriteName = name;
}

std::unique_ptr<Component> EzUIAtlasImage::Clone() const {
    auto c = std::make_unique<EzUIAtlasImage>();
    c->CopyImage(*this);
    c->_spriteAtlas = _spriteAtlas;
    c->_atlasId = _atlasId;
    c->_spriteName = _spriteName;
    // An owned sprite dies with its image, so the copy gets one of its own. A sprite from
    // elsewhere is left as CopyImage handled it.
    if (_ownSprite && sprite() == _ownSprite.get()) {
        c->_ownSprite = std::make_unique<Sprite>(_ownSprite->name());
        c->set_sprite(c->_ownSprite.get());
    }
    return c;
}

void EzUIAtlasImage::RemapReferences(const ReferenceMap& map) {
    Image::RemapReferences(map);
    RemapRef(_spriteAtlas, map);
}
