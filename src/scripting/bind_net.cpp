/*
 * Registers the networking part of the Lua API: platform calls, message objects, request handlers,
 * the request wrapper and the ready-made requests. A Lua function crosses into C++ by being moved
 * into a LuaCallback, whose template arguments fix what the script will receive. Scripts either
 * build a request by hand, from New through the setters to Execute, or take a prepared one from
 * HttpClient; both routes use the same wrapper class. BindNet is the entry point and calls
 * BindHttpClient at its end.
 */
#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/GameMsg.h"
#include "net/HttpClient.h"
#include "net/Msg.h"
#include "net/SimpleGetMsg.h"
#include "net/VarnoWebRequestWrap.h"
#include "scripting/LuaBindings.h"
#include "scripting/LuaCallback.h"
#include "scripting/LuaUtility.h"
#include "scripting/lua/Bindings.h"

namespace {

// The ready-made requests; the handlers' callbacks run from the request's
// frames, so their errors are logged.
void BindHttpClient(lua_State* L) {
    lua::Class<HttpClient, platform::Behaviour>(L, "HttpClient")
        .Static(
            "CreatePost",
            [](const std::string& url, std::vector<uint8_t> data, int32_t timeout, lua::Function succeed,
               lua::Function failure) {
                // The body is taken by value and moved on, which spares another copy of the bytes.
                // The reply's id is an optional because a reply may come without one, so a script
                // has to test it for nil before using it.
                return HttpClient::CreatePost(
                    url, std::move(data), timeout,
                    LuaCallback<const std::optional<std::string>&, const std::vector<uint8_t>&>(
                        std::move(succeed)),
                    LuaCallback<const std::string&>(std::move(failure)));
            },
            "(url, body bytes, timeout seconds, function(msgId or nil, body bytes), function(error)) -> "
            "VarnoWebRequestWrap; a POST, not started: call Execute")
        .Static(
            "CreateGet",
            [](const std::string& url, int32_t timeout, lua::Function succeed, lua::Function failure) {
                // A GET reply reaches the script as one string. A success function written for
                // CreatePost does not fit here: it would find the text where it expects the id,
                // and no second argument.
                return HttpClient::CreateGet(url, timeout,
                                             LuaCallback<const std::string&>(std::move(succeed)),
                                             LuaCallback<const std::string&>(std::move(failure)));
            },
            "(url, timeout seconds, function(text), function(error)) -> VarnoWebRequestWrap; a GET, not "
            "started: call Execute")
        .StaticGetter(
            "MSGID", [] { return std::string(HttpClient::MSGID); },
            "the reply header naming the reply's message id");
}

}  // namespace

void LuaBindings::BindNet(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Platform calls")
        .Static<&LuaUtility::GotoComment>("GotoComment")
        .Static<&LuaUtility::GotoStore>("GotoStore")
        .Static<&LuaUtility::GetNetReachable>("GetNetReachable")
        .Static<&LuaUtility::GetPlatform>("GetPlatform")
        .Static<&LuaUtility::GetSystemLanguage>("GetSystemLanguage")
        .Static<&LuaUtility::GetIpByUrl>("GetIpByUrl")
        .Static<&LuaUtility::Ping>("Ping")
        .Static<&LuaUtility::SendMessage>("SendMessage")
        .Static<&LuaUtility::SendEmail>("SendEmail")
        .Static<&LuaUtility::OpenBrowser>("OpenBrowser")
        .Static<&LuaUtility::GetOsInfo>("GetOsInfo")
        .Static<&LuaUtility::GetMachineInformation>("GetMachineInformation")
        .Static<&LuaUtility::AsyncDownloadAndSetImage>("AsyncDownloadAndSetImage")
        .Static<&LuaUtility::DeleteDownloadFile>("DeleteDownloadFile")
        // Protocols, texts and camera.
        .Section("Protocols, texts and camera")
        .Static<&LuaUtility::MsgName2MsgId>("MsgName2MsgId")
        .Static<&LuaUtility::ChangeLanguage>("ChangeLanguage")
        .Static<&LuaUtility::ThreeDCameraEnable>("ThreeDCameraEnable");

    // ErrorMsg builds a new shared object from the returned message on each call, so two calls
    // give two separate objects.
    lua::Class<Msg>(L, "Msg")
        .Static("New", [] { return std::make_shared<Msg>(); })
        .Static("ErrorMsg", [] { return std::make_shared<Msg>(Msg::ErrorMsg()); })
        .Field("errCode", &Msg::errCode)
        .Field("errMsg", &Msg::errMsg)
        .Field("msgId", &Msg::msgId)
        .Field("data", &Msg::data)
        .Method<&Msg::SetSuccess>("SetSuccess")
        .Method<&Msg::SetErrorCode>("SetErrorCode")
        .Method<&Msg::SetMsgData>("SetMsgData");

    // The handlers a request hands its last attempt to.
    lua::Class<RequestMsgProcessor>(L, "RequestMsgProcessor");
    // The base above has no New, so a script obtains a handler through one of the derived classes.
    lua::Class<GameMsg, RequestMsgProcessor>(L, "GameMsg")
        .Static("New", [] { return std::make_shared<GameMsg>(); })
        .Method("SetCallBack", [](GameMsg& m, lua::Function succeed, lua::Function failure) {
            // The argument types equal those of CreatePost, so one Lua success function can serve
            // both routes.
            m.SetCallBack(LuaCallback<const std::optional<std::string>&, const std::vector<uint8_t>&>(
                              std::move(succeed)),
                          LuaCallback<const std::string&>(std::move(failure)));
        });
    lua::Class<SimpleGetMsg, RequestMsgProcessor>(L, "SimpleGetMsg")
        .Static("New", [] { return std::make_shared<SimpleGetMsg>(); })
        .Method("SetCallBack", [](SimpleGetMsg& m, lua::Function succeed, lua::Function failure) {
            // Same text-only form as CreateGet.
            m.SetCallBack(LuaCallback<const std::string&>(std::move(succeed)),
                          LuaCallback<const std::string&>(std::move(failure)));
        });

    // New passes the host on as a raw pointer; only the wrapper itself is put under shared
    // ownership. Requests made by HttpClient are of this type too and also wait for Execute.
    lua::Class<VarnoWebRequestWrap>(L, "VarnoWebRequestWrap")
        .Static("New", [](platform::Behaviour* host) { return std::make_shared<VarnoWebRequestWrap>(host); })
        .Method<&VarnoWebRequestWrap::SetUrl>("SetUrl")
        .Method<&VarnoWebRequestWrap::SetTimeOut>("SetTimeOut")
        .Method<&VarnoWebRequestWrap::SetMethod>("SetMethod")
        .Method<&VarnoWebRequestWrap::SetData>("SetData")
        .Method<&VarnoWebRequestWrap::SetRetryTimes>("SetRetryTimes")
        .Method<&VarnoWebRequestWrap::SetMsgProcessor>("SetMsgProcessor")
        .Method<&VarnoWebRequestWrap::SetHead>("SetHead")
        .Method<&VarnoWebRequestWrap::SetHeads>("SetHeads")
        .Method<&VarnoWebRequestWrap::Execute>("Execute")
        .Method<&VarnoWebRequestWrap::Stop>("Stop");

    // Follows the wrapper's registration, since CreatePost and CreateGet return that type.
    BindHttpClient(L);
}
