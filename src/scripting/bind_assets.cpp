#include "assets/AssetModel.h"
#include "assets/TextureAsset.h"
#include "platform/addressables/RawAsset.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaOnce.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

using platform::Texture2D;
using platform::Transform;

void LuaBindings::BindAssets(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Static("LoadView", &LuaUtility::LoadView)
        .Static("PerLoadPanel", &LuaUtility::PerLoadPanel)
        .Static("PerLoadTexture", &LuaUtility::PerLoadTexture)
        .Static("LoadAssetModel", &LuaUtility::LoadAssetModel)
        .Static("GetScreenSize", &LuaUtility::GetScreenSize);

    lua::Class<Texture2D, platform::Object>(L, "Texture2D");

    lua::Class<TextureAsset>(L, "TextureAsset")
        .Static("New", [] { return std::make_shared<TextureAsset>(); })
        .Method("Load",
                [](TextureAsset& t, const std::string& res, lua::Function onLoad) {
                    t.Load(res, LuaOnce<Texture2D*>(std::move(onLoad)));
                })
        .Method("Release", &TextureAsset::Release)
        .Method("IsDone", &TextureAsset::IsDone)
        .Getter("Res", [](TextureAsset& t) { return t.Res(); })
        .Getter("Asset", &TextureAsset::Asset);

    lua::Class<AssetModel>(L, "AssetModel")
        .Method("Load", [](AssetModel& m, lua::Function onLoaded) { m.Load(LuaOnce<>(std::move(onLoaded))); })
        .Method("Release", &AssetModel::Release)
        .Getter("ModelRes", [](AssetModel& m) { return m.ModelRes(); })
        .Getter("GameObj", &AssetModel::GameObj)
        .Getter("Trans", &AssetModel::Trans);
}
