#pragma once

// The kind of a package's main asset, as "bundle.info" numbers it.
enum class AssetType {
    OBJECT = 0,
    GAMEOBJ = 1,
    TEXTURE = 2,
    MATERIAL = 3,
    ANIM = 4,
    SOUND = 5,
    FONT = 6,
    MANIFEST = 7,
    SCRIPTABLE = 8,
    SHADER = 9,
    BASETYPE_MAX = 9,
    SCENE = 10,
    MULTI_ASSETS = 11,
};
