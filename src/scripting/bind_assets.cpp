/*
 * Binds the asset side for scripts: loading views, textures and model instances, and downloading
 * content by label. In the Load functions and TryDownLoadRes the script's function arrives as a
 * lua::Function and is moved into a wrapper typed with the callback's parameters before C++ gets
 * it. Objects that a script makes with New are handed out as shared_ptr, so script and C++ code
 * can own them together. BindAssets at the end is the entry point and calls the three helpers
 * above it.
 */
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "assets/AssetModel.h"
#include "assets/ResManager.h"
#include "assets/TextureAsset.h"
#include "framework/EzDebug.h"
#include "platform/addressables/AssetReference.h"
#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/addressables/Material.h"
#include "platform/addressables/RawAsset.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaOnce.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

using platform::AssetReference;
using platform::GameObject;
using platform::Texture2D;
using platform::Transform;
using InstanceOp = platform::AsyncOperationHandle<GameObject>;

namespace {

// These two types are what AssetModel's AssetRef, AsyncOp and OnCompleted exchange with scripts.
void BindModelParts(lua_State* L) {
    // The reference a model's instance was made through.
    lua::Class<AssetReference>(L, "AssetReference")
        .Static(
            "New",
            [](const std::string& key) -> std::shared_ptr<AssetReference> {
                // The object made is the game-object kind, returned through a pointer to its base,
                // so scripts deal with the single class AssetReference. The shared_ptr remembers
                // the derived type, so the last owner destroys the whole object even through the
                // base pointer.
                return std::make_shared<platform::AssetReferenceGameObject>(key);
            },
            "(key) -> a game-object reference for the template key")
        .Getter(
            "RuntimeKey", [](AssetReference& r) { return r.RuntimeKey(); }, "-> the key text")
        .Method<&AssetReference::IsValid>("IsValid", "-> bool; a load made through it is held");

    // Crosses as a copy sharing the operation.
    lua::Class<InstanceOp>(L, "AsyncOperationHandle")
        .Method<&InstanceOp::IsValid>("IsValid", "-> bool; not yet released")
        .Method<&InstanceOp::IsDone>("IsDone", "-> bool")
        .Getter(
            "Status", [](InstanceOp& h) { return static_cast<int>(h.Status()); },
            "-> int; 0 running, 1 succeeded, 2 failed")
        .Getter(
            "Result", [](InstanceOp& h) { return h.Result(); }, "-> GameObject or nil")
        .Getter(
            "OperationException", [](InstanceOp& h) { return h.OperationException(); },
            "-> the failure text, empty when none")
        .Getter<&InstanceOp::PercentComplete>("PercentComplete", "-> 0 until done, then 1");
}

// A missing handle is an empty InstanceOp in C++ and nil in scripts. OnCompleted and the AsyncOp
// setter turn nil into InstanceOp{}, and the AsyncOp getter turns a handle without an operation
// back into nil, so the three have to stay in step.
void BindModel(lua_State* L) {
    lua::Class<AssetModel>(L, "AssetModel")
        .Static(
            "New", [](const std::string& key) { return std::make_shared<AssetModel>(key); },
            "(template key) -> a model that has not loaded")
        .Method(
            "Load",
            [](AssetModel& m, lua::Function onLoaded) { m.Load(LuaOnceLogged<>(std::move(onLoaded))); },
            "(function() or nil); gets an instance, then calls back once, also on failure")
        .Method(
            "OnCompleted",
            [](AssetModel& m, std::shared_ptr<InstanceOp> op) { m.OnCompleted(op ? *op : InstanceOp{}); },
            "(AsyncOperationHandle); takes the handle's instance; Load's callback has run already then")
        .Method(
            "Release", &AssetModel::Release,
            "(reserve bool); parks the instance for reuse when reserve and the pool exists, else releases it")
        .Getter(
            "ModelRes", [](AssetModel& m) { return m.ModelRes(); }, "-> the template key")
        .Getter<&AssetModel::GameObj>("GameObj", "-> GameObject or nil; the instance")
        .Getter<&AssetModel::Trans>("Trans", "-> Transform or nil; the instance's")
        .Getter<&AssetModel::Parent>("Parent", "-> Transform or nil")
        .Setter<&AssetModel::SetParent>("Parent",
                                        "Transform or nil; the user's slot, the model never uses it")
        .Getter(
            "AssetRef", [](AssetModel& m) { return m.AssetRef(); }, "-> AssetReference or nil")
        .Setter<&AssetModel::SetAssetRef>("AssetRef",
                                          "AssetReference or nil; the reference instances are made through")
        .Getter(
            "AsyncOp",
            [](AssetModel& m) {
                // The test is on operation() and not on IsValid(), so nil means that no operation
                // is attached. The script gets its own handle object, which keeps its operation
                // when the model's AsyncOp is later set to another.
                return m.AsyncOp().operation() ? std::make_shared<InstanceOp>(m.AsyncOp()) : nullptr;
            },
            "-> AsyncOperationHandle or nil; the instantiation")
        .Setter(
            "AsyncOp",
            [](AssetModel& m, std::shared_ptr<InstanceOp> op) { m.SetAsyncOp(op ? *op : InstanceOp{}); },
            "AsyncOperationHandle or nil");
}

void BindDownloads(lua_State* L) {
    lua::Class<ResManager>(L, "ResManager")
        .Static(
            "TryDownLoadRes",
            [](const std::string& label, lua::Function callback) {
                // The template arguments are the parameters the script function gets: done,
                // percent and size. An int64_t keeps a size of 3,000,000,000 bytes whole, which a
                // 32-bit int, ending at 2,147,483,647, could not.
                ResManager::TryDownLoadRes(label, LuaCallback<bool, float, int64_t>(std::move(callback)));
            },
            "(label, function(done, percent, size bytes) or nil); downloads the label's content when needed")
        .Static<&ResManager::GetDownloadPercent>(
            "GetDownloadPercent",
            "(label) -> done, percent; 0 never asked, 0..1 while running, 100 when finished");
}

}  // namespace

void LuaBindings::BindAssets(lua_State* L) {
    // LoadView counts layers from 1 where ViewLocator counts from 0, so a script's layer 3 is
    // ViewLocator's layer 2.
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Views and assets")
        .Static<&LuaUtility::LoadView>(
            "LoadView",
            "(key, callback(view), layer from 1); layer 1 is the lowest, ViewLocator's layer 0; the view "
            "reaches the callback also when loading failed")
        .Static<&LuaUtility::PerLoadPanel>("PerLoadPanel")
        .Static<&LuaUtility::PerLoadTexture>("PerLoadTexture")
        .Static<&LuaUtility::LoadAssetModel>("LoadAssetModel")
        .Static<&LuaUtility::GetScreenSize>("GetScreenSize");

    // It has no members of its own: the class gives scripts a typed handle to pass around, and
    // name and GetInstanceID come from Object, which BindEngine binds.
    lua::Class<Texture2D, platform::Object>(L, "Texture2D");

    // Read only: the components that draw with a material set its properties.
    lua::Class<platform::Material, platform::Object>(L, "Material")
        .Method<&platform::Material::HasProperty>("HasProperty", "(name); whether the property has been set")
        .Method<&platform::Material::GetFloat>("GetFloat", "(name); 0 when never set")
        .Method<&platform::Material::GetInt>("GetInt", "(name); 0 when never set")
        .Method<&platform::Material::GetVector>("GetVector", "(name); zero when never set");

    // A script calls New, then Load with a resource name and a function that receives the
    // Texture2D; Asset reads the texture from the object itself.
    lua::Class<TextureAsset>(L, "TextureAsset")
        .Static("New", [] { return std::make_shared<TextureAsset>(); })
        .Method("Load", [](TextureAsset& t, const std::string& res,
                           lua::Function onLoad) { t.Load(res, LuaOnce<Texture2D*>(std::move(onLoad))); })
        .Method<&TextureAsset::Release>("Release")
        .Method<&TextureAsset::IsDone>("IsDone")
        .Getter("Res", [](TextureAsset& t) { return t.Res(); })
        .Getter<&TextureAsset::Asset>("Asset");

    // The types a model hands out are bound before the model.
    BindModelParts(L);
    BindModel(L);
    BindDownloads(L);
}
