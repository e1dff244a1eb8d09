#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/addressables/RawAsset.h"
#include "platform/engine/Object.h"

namespace platform {

// A named picture of an atlas. Headless sprites have no pixels; they are
// told apart by name only.
class Sprite : public Object {
  public:
    explicit Sprite(std::string name) { set_name(std::move(name)); }
};

// The sprites of an atlas file: a JSON object {"sprites": ["star", ...]}. A
// file of another shape holds none.
std::vector<std::string> AtlasSpriteNames(const SpriteAtlas& atlas);
int AtlasSpriteCount(const SpriteAtlas& atlas);
// Copies of all its sprites, each named after the sprite followed by "(Clone)".
std::vector<std::unique_ptr<Sprite>> AtlasGetSprites(const SpriteAtlas& atlas);

}  // namespace platform
