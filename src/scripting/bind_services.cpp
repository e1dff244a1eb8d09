/*
 * Registers the service singletons and the FBLogEvent record with a Lua state, so scripts can
 * reach social, analytics, ads, purchase and storage calls. LuaBindings::BindServices is the entry
 * and runs one binder per area, each describing its classes through chained lua::Class calls.
 * Member functions whose signatures already suit Lua are bound directly; small lambdas stand
 * between where a script function must become a LuaCallback or a script table must become C++
 * data. Pairs and Products do that table conversion and raise script argument errors before the
 * service is called.
 */
#include <lua.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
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
    // The deleter does nothing, so dropping the last shared_ptr leaves the singleton alone. Each
    // call builds a separate control block over the same address, which works only because none of
    // them ever deletes.
    return std::shared_ptr<T>(&T::Instance(), [](T*) {});
}

// Help text shared by the theInstance getters below. Scripts write Ads.theInstance, not
// Ads.theInstance().
const char* const kTheInstance = "the one instance, read without a call";

// Copies the string at a stack slot, or answers nullopt for any other type, so a caller can tell
// an absent value from an empty text.
std::optional<std::string> TextAt(lua_State* L, int idx) {
    // The type test must come before lua_tolstring, which turns a number into a string in the
    // stack slot itself. Done to a key during a lua_next walk, that would make the next step look
    // up a key the table does not have.
    if (lua_type(L, idx) != LUA_TSTRING) return std::nullopt;  // no number is taken for text
    size_t len = 0;
    const char* s = lua_tolstring(L, idx, &len);
    // The length is passed on, so text with embedded zero bytes is kept whole. The copy is needed
    // because the pointer belongs to Lua and may die once the value is popped.
    return std::string(s, len);
}

// A script table's entries in its iteration order; raw reads, so no script
// code runs while C++ objects live here.
ScriptPairs Pairs(lua::Arg t) {
    // Nil gives an empty list and any other non-table raises an argument error. t.index must be an
    // absolute stack index, because the pushes below would shift the meaning of a negative one.
    ScriptPairs out;
    if (lua::IsNil(t.L, t.index)) return out;
    if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
    // A nil key asks lua_next for the first entry.
    lua_pushnil(t.L);
    // Each step replaces the key on top with the next key and its value; at the end it pops the
    // key and pushes nothing, so the stack is back at its starting height.
    while (lua_next(t.L, t.index)) {
        // The key sits at -2 and the value at -1. An entry that is not text is kept with an empty
        // side rather than dropped: {a="x", b=2, [1]="y"} gives ("a","x"), ("b",none) and
        // (none,"y"), in whatever order Lua walks them.
        out.push_back({TextAt(t.L, -2), TextAt(t.L, -1)});
        // Only the value goes; the key has to stay on top for the next lua_next.
        lua_pop(t.L, 1);
    }
    return out;
}

// The product table: entries with "buyId" (text) and "isSubscribe" (boolean).
std::vector<PurchaseAgent::ProductEntry> Products(lua::Arg t) {
    // Walks the table as Pairs does, but reads two named fields from each entry. The keys of the
    // outer table are ignored, and the result follows lua_next's order, which Lua does not
    // specify.
    std::vector<PurchaseAgent::ProductEntry> out;
    // Nil is refused here, whereas Pairs accepts it as an empty list.
    if (!lua_istable(t.L, t.index)) lua::ThrowExpected(t.L, t.index, "table");
    lua_pushnil(t.L);
    while (lua_next(t.L, t.index)) {
        // One entry of the wrong type rejects the whole call, so no partial product list is
        // returned.
        if (!lua_istable(t.L, -1)) throw lua::ArgError(t.index, "a product entry is not a table");
        PurchaseAgent::ProductEntry entry;
        lua_pushliteral(t.L, "buyId");
        // The stack is now key, entry, "buyId", which puts the entry at -2. The raw read replaces
        // the name with the field's value.
        lua_rawget(t.L, -2);
        // A missing buyId, or one given as a number, becomes the empty string; the entry is still
        // added.
        entry.buyId = TextAt(t.L, -1).value_or("");
        lua_pushliteral(t.L, "isSubscribe");
        // The buyId value is still on the stack, so the entry has moved one deeper, to -3.
        lua_rawget(t.L, -3);
        // Lua truth applies: nil and false give false, everything else gives true, including 0 and
        // "". A missing field therefore means not a subscription.
        entry.isSubscribe = lua_toboolean(t.L, -1);
        // Removes both field values and the entry, leaving the key for lua_next.
        lua_pop(t.L, 3);
        out.push_back(std::move(entry));
    }
    return out;
}

// Binds the log event record first, then the SDK singleton whose methods create and take such
// events.
void BindSocial(lua_State* L) {
    // New is registered twice, and the number of arguments sets the two apart: New("x") makes an
    // event without a value, New("x", 2.5) one that carries 2.5 to sum. Both hand Lua a
    // shared_ptr, so unlike the singletons these objects are really owned through it.
    lua::Class<FBLogEvent>(L, "FBLogEvent")
        .Static(
            "New", [](std::string name) { return std::make_shared<FBLogEvent>(std::move(name)); }, "(name)")
        .Static(
            "New",
            [](std::string name, float value) {
                return std::make_shared<FBLogEvent>(std::move(name), value);
            },
            "(name, value to sum)")
        .Field("Name", &FBLogEvent::Name)
        .Field("Value", &FBLogEvent::Value, "the value to sum")
        .Method<&FBLogEvent::AddStringParam>("AddStringParam", "(key, text); a key added twice is an error")
        .Method<&FBLogEvent::AddIntParam>("AddIntParam", "(key, value); a key added twice is an error")
        .Method<&FBLogEvent::AddFloatParam>("AddFloatParam", "(key, value); a key added twice is an error");

    using Text = const std::string&;
    // appLinkUrl goes through a lambda so that the current static value is read at every access; a
    // script that reads it before the link is fetched gets nil and can simply read it again later.
    lua::Class<FbSdk>(L, "FbSdk")
        .StaticGetter("theInstance", &Unowned<FbSdk>, kTheInstance)
        .StaticGetter(
            "appLinkUrl", [] { return FbSdk::appLinkUrl; }, "the deferred app link once fetched, else nil")
        .Method(
            "Init",
            [](FbSdk& sdk, bool disableAutoEventLessNougat, lua::Function onInit, lua::Function onLogin) {
                // The template arguments of LuaCallback fix what the script function receives: two
                // booleans for onInit, one for onLogin. They have to agree with the help text
                // below, which is all a script writer sees.
                sdk.Init(disableAutoEventLessNougat, LuaCallback<bool, bool>(std::move(onInit)),
                         LuaCallback<bool>(std::move(onLogin)));
            },
            "(disableAutoEventLessNougat, onInit(isInitialised, isLoggedIn), onLogin(isLoggedIn)); starts "
            "the SDK")
        .Method<&FbSdk::Release>("Release")
        .Getter<&FbSdk::IsInited>("IsInited")
        .Getter<&FbSdk::IsLoggedIn>("IsLoggedIn")
        .Method<&FbSdk::Login>("Login")
        .Method<&FbSdk::Logout>("Logout")
        .Method<&FbSdk::NewLogEvent>("NewLogEvent", "(name) -> a new event")
        .Method<&FbSdk::NewLogEventWithSumValue>("NewLogEventWithSumValue", "(name, value) -> a new event")
        .Method<&FbSdk::LogEvent>("LogEvent", "(event); sent only once the SDK is initialised")
        .Method<&FbSdk::LogActivateApp>("LogActivateApp", "sent only once the SDK is initialised")
        .Method<&FbSdk::LogPurchase>("LogPurchase", "(amount, event); sent only once the SDK is initialised")
        .Method<&FbSdk::GetFbLogInfo>(
            "GetFbLogInfo", "-> userId, tokenText of the current access token, both empty without one")
        .Method(
            "FBShareLink",
            [](FbSdk& sdk, Text url, Text title, Text description, Text pictureUrl, lua::Function onSucceed,
               lua::Function onFailed) {
                // The two outcomes have different shapes: success passes one text, failure a
                // boolean followed by a text.
                sdk.FBShareLink(url, title, description, pictureUrl, LuaCallback<Text>(std::move(onSucceed)),
                                LuaCallback<bool, Text>(std::move(onFailed)));
            },
            "(url, title, description, pictureUrl, onSucceed(postId), onFailed(cancelled, error)); both "
            "urls must be absolute")
        .Method(
            "FBInvite",
            [](FbSdk& sdk, Text message, Text title, lua::Function onInvited) {
                sdk.FBInvite(message, title, LuaCallback<Text>(std::move(onInvited)));
            },
            "(message, title, onInvited(rawResult))")
        .Method(
            "GetFbUserInfo",
            [](FbSdk& sdk, lua::Function onGotName) {
                sdk.GetFbUserInfo(LuaCallback<Text, Text>(std::move(onGotName)));
            },
            "(onGotName(name, pictureUrl)); calls back once, with two empty texts on failure")
        .Method<&FbSdk::FBGetAPPLinkUrl>("FBGetAPPLinkUrl");
}

void BindAnalytics(lua_State* L) {
    lua::Class<FirebaseSdk>(L, "FirebaseSdk")
        .StaticGetter("theInstance", &Unowned<FirebaseSdk>, kTheInstance)
        .Method(
            "SendLogEvent",
            [](FirebaseSdk& sdk, const std::string& eventId, lua::Arg table, int32_t tableLength) {
                // Pairs runs first, so a wrong table type raises an error before any event is
                // sent, while nil sends the event with no pairs. tableLength is handed on as the
                // script gave it and is not compared with the number of pairs.
                sdk.SendLogEvent(eventId, Pairs(table), tableLength);
            },
            "(eventId, table of text pairs, tableLength); one event with the pairs as parameters")
        .Method<&FirebaseSdk::SetFirebaseEnable>(
            "SetFirebaseEnable", "(enable); switches analytics, messaging and crash reports together");
}

void BindAds(lua_State* L) {
    lua::Class<Ads>(L, "Ads")
        .StaticGetter("theInstance", &Unowned<Ads>, kTheInstance)
        .Method(
            "OnAvailabilityCallBack",
            [](Ads& ads, lua::Function onAvailability, lua::Function onRewardAds) {
                // The two callbacks differ in type: availability arrives as a boolean, reward
                // progress as one of the integer codes listed below.
                ads.OnAvailabilityCallBack(LuaCallback<bool>(std::move(onAvailability)),
                                           LuaCallback<int32_t>(std::move(onRewardAds)));
            },
            "(onAvailability(available), onRewardAds(code)); code 1 not ready, 2 failed, 3 success, "
            "4 skipped, 5 finished, 6 showing")
        .Method(
            "OnIntersAdCallback",
            [](Ads& ads, lua::Function onIntersAd) {
                ads.OnIntersAdCallback(LuaCallback<int32_t>(std::move(onIntersAd)));
            },
            "(onIntersAd(code)); the codes of OnAvailabilityCallBack")
        .Method<&Ads::Init>("Init", "(appKey); starts the SDK and asks for the first interstitial")
        .Method<&Ads::Release>("Release")
        .Method(
            "SetAdsUserInfo",
            [](Ads& ads, int32_t level, double iapt, int64_t userCreationDate, lua::Arg table) {
                // Nil and an empty table both convert to an empty list, so the difference has to
                // be noted separately here.
                bool none = lua::IsNil(table.L, table.index);
                ScriptPairs pairs = Pairs(table);
                // Nil is passed as a null pointer, {} as a pointer to an empty list. The pointer
                // refers to a local variable and is valid only until this call returns.
                ads.SetAdsUserInfo(level, iapt, userCreationDate, none ? nullptr : &pairs);
            },
            "(level, iapt, userCreationDate, segment table of text pairs or nil)")
        .Method<&Ads::ShowRewardAds>("ShowRewardAds")
        .Method<&Ads::ShowIntersAds>("ShowIntersAds")
        .Method<&Ads::LoadIntersAds>("LoadIntersAds");
}

void BindPurchases(lua_State* L) {
    using Text = const std::string&;
    lua::Class<PurchaseAgent>(L, "PurchaseAgent")
        .StaticGetter("theInstance", &Unowned<PurchaseAgent>, kTheInstance)
        .Method(
            "BindCallBack",
            [](PurchaseAgent& agent, lua::Function onInited, lua::Function onBuy, lua::Function onBeginBuy,
               lua::Function onGetAllPrices) {
                // All four callbacks are set in one call, by position. onBuy has the widest shape,
                // an integer code and three texts; the other three take a single value.
                agent.BindCallBack(LuaCallback<bool>(std::move(onInited)),
                                   LuaCallback<int32_t, Text, Text, Text>(std::move(onBuy)),
                                   LuaCallback<Text>(std::move(onBeginBuy)),
                                   LuaCallback<Text>(std::move(onGetAllPrices)));
            },
            "(onInited(success), onBuy(code, text, storeSpecificId, receipt), onBeginBuy(text), "
            "onGetAllPrices(text)); buy codes 0 success, 1 local error, 2 remote error, 7 restored")
        .Method<&PurchaseAgent::Release>("Release")
        .Method(
            "Init",
            [](PurchaseAgent& agent, lua::Arg products, std::optional<std::string> productPre) {
                // The table is converted in full before Init is entered, so a malformed product
                // raises an error with the agent untouched. A nil prefix arrives as an empty
                // optional.
                agent.Init(Products(products), productPre);
            },
            "(products, productPre or nil); products holds tables with buyId (text) and isSubscribe; "
            "productPre goes before every buyId")
        .Method<&PurchaseAgent::IsInitialized>("IsInitialized")
        .Method<&PurchaseAgent::ReturnAllProducts>(
            "ReturnAllProducts", "hands onGetAllPrices \"id|currency|price,\" for every product")
        .Method<&PurchaseAgent::BuyProduct>("BuyProduct", "(productId, userInfo)")
        .Method<&PurchaseAgent::ConfirmPendingPurchase>("ConfirmPendingPurchase", "(orderId)")
        .Method<&PurchaseAgent::GetAllPendingProducts>(
            "GetAllPendingProducts", "-> the transaction ids still waiting for ConfirmPendingPurchase")
        .Method<&PurchaseAgent::GetReceipt>("GetReceipt", "(transactionID) -> the receipt, or nil")
        .Method(
            "RestoreTransaction",
            [](PurchaseAgent& agent, lua::Function restoreCb) {
                agent.RestoreTransaction(LuaCallback<bool>(std::move(restoreCb)));
            },
            "(restoreCb(success))");
}

// Save, backup and delete failures throw, and so reach the script as errors.
void BindStorage(lua_State* L) {
    // The text forms of save and load are bound directly, and so is LoadBytes; SaveBytes alone
    // needs a lambda to change its argument type.
    lua::Class<StorageManager>(L, "StorageManager")
        .StaticGetter("theInstance", &Unowned<StorageManager>, kTheInstance)
        .Method<&StorageManager::Init>("Init", "makes the settings every file uses; needed before the rest")
        .Method<&StorageManager::Save>("Save", "(content, fileName); enciphers and saves, then backs up")
        .Method(
            "SaveBytes",
            [](StorageManager& store, const std::vector<uint8_t>& content, const std::string& fileName) {
                // The span only views the vector that was built from the script's bytes, and that
                // vector lives no longer than this call.
                store.SaveBytes(std::span<const uint8_t>(content), fileName);
            },
            "(content bytes, fileName); as Save")
        .Method<&StorageManager::Load>(
            "Load",
            "(fileName) -> the content, from the backup when the file is missing or damaged; nil when "
            "neither reads")
        .Method<&StorageManager::LoadBytes>("LoadBytes", "(fileName) -> the content bytes, as Load")
        .Method<&StorageManager::Backup>("Backup", "(fileName); copies the file over its backup")
        .Method<&StorageManager::Delete>("Delete", "(fileName); deletes the file, then its backup");
}

}  // namespace

// Runs every service binder on the same state. None of the classes registered here names a base
// class, so this family needs no engine type bound beforehand.
void LuaBindings::BindServices(lua_State* L) {
    BindSocial(L);
    BindAnalytics(L);
    BindAds(L);
    BindPurchases(L);
    BindStorage(L);
}
