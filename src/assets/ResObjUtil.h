#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Kinds of asset, each with its folder of keys.
enum class EObjType { SOUND = 0, SHADERS = 1, ATLAS = 2, FONT = 3, TEXTURE = 4, SCRIPTABLE = 5, SCENE = 6, DATA = 7, TYPE_COUNT = 8 };

// Builds keys of the shared art folder and of world folders, by kind of asset.
class ResObjUtil {
public:
    static constexpr std::array<std::string_view, 8> OBJ_R_PATHS = {
        "sound/", "shaders/", "atlas/", "font/", "textures/", "scriptable/", "scenebasic/", "data/"};

    // "artres/{folder}{res}"; an empty res is answered unchanged.
    static std::string GetCommonObjPath(EObjType otype, const std::string& res);
    // "world{world}/{folder}{res}"; an empty res is answered unchanged.
    static std::string GetWorldObjPath(int world, EObjType otype, const std::string& res);

    static void ResetForTests();

private:
    // Built paths by (world, or none for the shared folder) and res.
    using Cache = std::map<std::pair<std::optional<int>, std::string>, std::string>;
    static Cache& CacheOf(EObjType otype);
    static inline std::array<std::unique_ptr<Cache>, 8> _resPathCache;
};
