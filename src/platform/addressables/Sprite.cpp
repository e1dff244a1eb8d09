/*
 * Reads sprite names out of an atlas's JSON bytes; the count and the sprite copies are both
 * derived from that list, which is parsed anew on each call.
 */
#include "platform/addressables/Sprite.h"

#include "platform/codec/Json.h"

namespace platform {

std::vector<std::string> AtlasSpriteNames(const SpriteAtlas& atlas) {
    auto b = atlas.bytes();
    auto doc = JsonParse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    std::vector<std::string> names;
    if (!doc) return names;
    // Entries that are not strings are skipped: ["star", 5, "moon"] gives two names, and so a
    // count of 2.
    if (const rapidjson::Value* list = JsonFind(*doc, "sprites"); list && list->IsArray())
        for (const auto& v : list->GetArray())
            if (v.IsString()) names.emplace_back(v.GetString(), v.GetStringLength());
    return names;
}

int AtlasSpriteCount(const SpriteAtlas& atlas) {
    return static_cast<int>(AtlasSpriteNames(atlas).size());
}

std::vector<std::unique_ptr<Sprite>> AtlasGetSprites(const SpriteAtlas& atlas) {
    std::vector<std::unique_ptr<Sprite>> out;
    for (const std::string& n : AtlasSpriteNames(atlas))
        out.push_back(std::make_unique<Sprite>(n + "(Clone)"));
    return out;
}

}  // namespace platform
