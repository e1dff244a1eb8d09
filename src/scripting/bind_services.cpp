#include <lua.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaStaticProperty.h"
#include "scripting/lua/Bindings.h"
#include "services/Ads.h"
#include "services/FBLogEvent.h"
#include "services/FbSdk.h"
#include "services/FirebaseSdk.h"
#include "services/PurchaseAgent.h"
#include "services/ScriptPairs.h"
#include "services/StorageManager.h"

namespace {

// The plain singletons cross as records that Lua does not own: they live for the whole run.
template <class T>
std::shared_ptr<T> Unowned() {
    return std::shared_ptr<T>(&T::Instance(), [](T*) {});
}

template <class T>
int PushInstance(lua_State* L) {
    lua::Push(L, Unowned<T>());
    return 1;
}

template <class T>
void TheInstance(lua_State* L, const char* cls) {
    luaprop::StaticProperty(L, cls, "theInstance", lua::Protect<PushInstance<T>>);
}

std::optional<std::string> TextAt(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TSTRING) return std::nullopt;  // no number is taken for text
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    return std::string(s, len);
}

// A script table's entries in its iteration order; raw reads, so no script
// code runs while C++ objects live here.
ScriptPairs Pairs(lua::Arg t) {
    ScriptPairs out;
    if (lua::IsNil(t.L, t.index)) return out;
    if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
    lua_pushnil(t.L);
    while (lua_next(t.L, t.index)) {
        out.push_back({TextAt(t.L, -2), TextAt(t.L, -1)});
        lua_pop(t.L, 1);
    }
    return out;
}

// The product table: entries with "buyId" (text) and "isSubscribe" (boolean).
std::vector<PurchaseAgent::ProductEntry> Products(lua::Arg t) {
    std::vector<PurchaseAgent::ProductEntry> out;
    if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
    lua_pushnil(t.L);
    while (lua_next(t.L, t.index)) {
        if (!lua_istable(t.L, -1)) throw lua::ArgError(t.index, "a product entry is not a table");
        PurchaseAgent::ProductEntry entry;
        lua_pushliteral(t.L, "buyId");
        lua_rawget(t.L, -2);
        entry.buyId = TextAt(t.L, -1).value_or("");
        lua_pushliteral(t.L, "isSubscribe");
        lua_rawget(t.L, -3);
        entry.isSubscribe = lua_toboolean(t.L, -1);
        lua_pop(t.L, 3);
        out.push_back(std::move(entry));
    }
    return out;
}

int PushAppLinkUrl(lua_State* L) {
    lua::Push(L, FbSdk::appLinkUrl);
    return 1;
}

void BindSocial(lua_State* L) {
    lua::Class<FBLogEvent>(L, "FBLogEvent")
        .Static("New", [](std::string name) { return std::make_shared<FBLogEvent>(std::move(name)); })
        .Static("New", [](std::string name,
                          float value) { return std::make_shared<FBLogEvent>(std::move(name), value); })
        .Field("Name", &FBLogEvent::Name)
        .Field("Value", &FBLogEvent::Value)
        .Method("AddStringParam", &FBLogEvent::AddStringParam)
        .Method("AddIntParam", &FBLogEvent::AddIntParam)
        .Method("AddFloatParam", &FBLogEvent::AddFloatParam);

    using Text = const std::string&;
    lua::Class<FbSdk>(L, "FbSdk")
        .Method("Init",
                [](FbSdk& sdk, bool disableAutoEventLessNougat, lua::Function onInit, lua::Function onLogin) {
                    sdk.Init(disableAutoEventLessNougat, LuaCallback<bool, bool>(std::move(onInit)),
                             LuaCallback<bool>(std::move(onLogin)));
                })
        .Method("Release", &FbSdk::Release)
        .Getter("IsInited", &FbSdk::IsInited)
        .Getter("IsLoggedIn", &FbSdk::IsLoggedIn)
        .Method("Login", &FbSdk::Login)
        .Method("Logout", &FbSdk::Logout)
        .Method("NewLogEvent", &FbSdk::NewLogEvent)
        .Method("NewLogEventWithSumValue", &FbSdk::NewLogEventWithSumValue)
        .Method("LogEvent", &FbSdk::LogEvent)
        .Method("LogActivateApp", &FbSdk::LogActivateApp)
        .Method("LogPurchase", &FbSdk::LogPurchase)
        .Method("GetFbLogInfo", &FbSdk::GetFbLogInfo)
        .Method("FBShareLink",
                [](FbSdk& sdk, Text url, Text title, Text description, Text pictureUrl,
                   lua::Function onSucceed, lua::Function onFailed) {
                    sdk.FBShareLink(url, title, description, pictureUrl,
                                    LuaCallback<Text>(std::move(onSucceed)),
                                    LuaCallback<bool, Text>(std::move(onFailed)));
                })
        .Method("FBInvite",
                [](FbSdk& sdk, Text message, Text title, lua::Function onInvited) {
                    sdk.FBInvite(message, title, LuaCallback<Text>(std::move(onInvited)));
                })
        .Method("GetFbUserInfo",
                [](FbSdk& sdk, lua::Function onGotName) {
                    sdk.GetFbUserInfo(LuaCallback<Text, Text>(std::move(onGotName)));
                })
        .Method("FBGetAPPLinkUrl", &FbSdk::FBGetAPPLinkUrl);
    TheInstance<FbSdk>(L, "FbSdk");
    luaprop::StaticProperty(L, "FbSdk", "appLinkUrl", lua::Protect<PushAppLinkUrl>);
}

void BindAnalytics(lua_State* L) {
    lua::Class<FirebaseSdk>(L, "FirebaseSdk")
        .Method("SendLogEvent",
                [](FirebaseSdk& sdk, const std::string& eventId, lua::Arg table, int32_t tableLength) {
                    sdk.SendLogEvent(eventId, Pairs(table), tableLength);
                })
        .Method("SetFirebaseEnable", &FirebaseSdk::SetFirebaseEnable);
    TheInstance<FirebaseSdk>(L, "FirebaseSdk");
}

void BindAds(lua_State* L) {
    lua::Class<Ads>(L, "Ads")
        .Method("OnAvailabilityCallBack",
                [](Ads& ads, lua::Function onAvailability, lua::Function onRewardAds) {
                    ads.OnAvailabilityCallBack(LuaCallback<bool>(std::move(onAvailability)),
                                               LuaCallback<int32_t>(std::move(onRewardAds)));
                })
        .Method("OnIntersAdCallback",
                [](Ads& ads, lua::Function onIntersAd) {
                    ads.OnIntersAdCallback(LuaCallback<int32_t>(std::move(onIntersAd)));
                })
        .Method("Init", &Ads::Init)
        .Method("Release", &Ads::Release)
        .Method("SetAdsUserInfo",
                [](Ads& ads, int32_t level, double iapt, int64_t userCreationDate, lua::Arg table) {
                    bool none = lua::IsNil(table.L, table.index);
                    ScriptPairs pairs = Pairs(table);
                    ads.SetAdsUserInfo(level, iapt, userCreationDate, none ? nullptr : &pairs);
                })
        .Method("ShowRewardAds", &Ads::ShowRewardAds)
        .Method("ShowIntersAds", &Ads::ShowIntersAds)
        .Method("LoadIntersAds", &Ads::LoadIntersAds);
    TheInstance<Ads>(L, "Ads");
}

void BindPurchases(lua_State* L) {
    using Text = const std::string&;
    lua::Class<PurchaseAgent>(L, "PurchaseAgent")
        .Method("BindCallBack",
                [](PurchaseAgent& agent, lua::Function onInited, lua::Function onBuy,
                   lua::Function onBeginBuy, lua::Function onGetAllPrices) {
                    agent.BindCallBack(LuaCallback<bool>(std::move(onInited)),
                                       LuaCallback<int32_t, Text, Text, Text>(std::move(onBuy)),
                                       LuaCallback<Text>(std::move(onBeginBuy)),
                                       LuaCallback<Text>(std::move(onGetAllPrices)));
                })
        .Method("Release", &PurchaseAgent::Release)
        .Method("Init",
                [](PurchaseAgent& agent, lua::Arg products, std::optional<std::string> productPre) {
                    agent.Init(Products(products), productPre);
                })
        .Method("IsInitialized", &PurchaseAgent::IsInitialized)
        .Method("ReturnAllProducts", &PurchaseAgent::ReturnAllProducts)
        .Method("BuyProduct", &PurchaseAgent::BuyProduct)
        .Method("ConfirmPendingPurchase", &PurchaseAgent::ConfirmPendingPurchase)
        .Method("GetAllPendingProducts", &PurchaseAgent::GetAllPendingProducts)
        .Method("GetReceipt", &PurchaseAgent::GetReceipt)
        .Method("RestoreTransaction", [](PurchaseAgent& agent, lua::Function restoreCb) {
            agent.RestoreTransaction(LuaCallback<bool>(std::move(restoreCb)));
        });
    TheInstance<PurchaseAgent>(L, "PurchaseAgent");
}

// Save, backup and delete failures throw, and so reach the script as errors.
void BindStorage(lua_State* L) {
    lua::Class<StorageManager>(L, "StorageManager")
        .Method("Init", &StorageManager::Init)
        .Method("Save", &StorageManager::Save)
        .Method("SaveBytes",
                [](StorageManager& store, const std::vector<uint8_t>& content, const std::string& fileName) {
                    store.SaveBytes(std::span<const uint8_t>(content), fileName);
                })
        .Method("Load", &StorageManager::Load)
        .Method("LoadBytes", &StorageManager::LoadBytes)
        .Method("Backup", &StorageManager::Backup)
        .Method("Delete", &StorageManager::Delete);
    TheInstance<StorageManager>(L, "StorageManager");
}

}  // namespace

void LuaBindings::BindServices(lua_State* L) {
    BindSocial(L);
    BindAnalytics(L);
    BindAds(L);
    BindPurchases(L);
    BindStorage(L);
}
