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
                return HttpClient::CreateGet(url, timeout,
                                             LuaCallback<const std::string&>(std::move(succeed)),
                                             LuaCallback<const std::string&>(std::move(failure)));
            },
            "(url, timeout seconds, function(text), function(error)) -> VarnoWebRequestWrap; a GET, not "
            "started: call Execute")
        .StaticGetter("MSGID", [] { return std::string(HttpClient::MSGID); },
                      "the reply header naming the reply's message id");
}

}  // namespace

void LuaBindings::BindNet(lua_State* L) {
    lua::Class<LuaUtility>(L, "LuaUtility")
        .Section("Platform calls")
        .Static("GotoComment", &LuaUtility::GotoComment)
        .Static("GotoStore", &LuaUtility::GotoStore)
        .Static("GetNetReachable", &LuaUtility::GetNetReachable)
        .Static("GetPlatform", &LuaUtility::GetPlatform)
        .Static("GetSystemLanguage", &LuaUtility::GetSystemLanguage)
        .Static("GetIpByUrl", &LuaUtility::GetIpByUrl)
        .Static("Ping", &LuaUtility::Ping)
        .Static("SendMessage", &LuaUtility::SendMessage)
        .Static("SendEmail", &LuaUtility::SendEmail)
        .Static("OpenBrowser", &LuaUtility::OpenBrowser)
        .Static("GetOsInfo", &LuaUtility::GetOsInfo)
        .Static("GetMachineInformation", &LuaUtility::GetMachineInformation)
        .Static("AsyncDownloadAndSetImage", &LuaUtility::AsyncDownloadAndSetImage)
        .Static("DeleteDownloadFile", &LuaUtility::DeleteDownloadFile)
        // Protocols, texts and camera.
        .Section("Protocols, texts and camera")
        .Static("MsgName2MsgId", &LuaUtility::MsgName2MsgId)
        .Static("ChangeLanguage", &LuaUtility::ChangeLanguage)
        .Static("ThreeDCameraEnable", &LuaUtility::ThreeDCameraEnable);

    lua::Class<Msg>(L, "Msg")
        .Static("New", [] { return std::make_shared<Msg>(); })
        .Static("ErrorMsg", [] { return std::make_shared<Msg>(Msg::ErrorMsg()); })
        .Field("errCode", &Msg::errCode)
        .Field("errMsg", &Msg::errMsg)
        .Field("msgId", &Msg::msgId)
        .Field("data", &Msg::data)
        .Method("SetSuccess", &Msg::SetSuccess)
        .Method("SetErrorCode", &Msg::SetErrorCode)
        .Method("SetMsgData", &Msg::SetMsgData);

    // The handlers a request hands its last attempt to.
    lua::Class<RequestMsgProcessor>(L, "RequestMsgProcessor");
    lua::Class<GameMsg, RequestMsgProcessor>(L, "GameMsg")
        .Static("New", [] { return std::make_shared<GameMsg>(); })
        .Method("SetCallBack", [](GameMsg& m, lua::Function succeed, lua::Function failure) {
            m.SetCallBack(LuaCallback<const std::optional<std::string>&, const std::vector<uint8_t>&>(
                              std::move(succeed)),
                          LuaCallback<const std::string&>(std::move(failure)));
        });
    lua::Class<SimpleGetMsg, RequestMsgProcessor>(L, "SimpleGetMsg")
        .Static("New", [] { return std::make_shared<SimpleGetMsg>(); })
        .Method("SetCallBack", [](SimpleGetMsg& m, lua::Function succeed, lua::Function failure) {
            m.SetCallBack(LuaCallback<const std::string&>(std::move(succeed)),
                          LuaCallback<const std::string&>(std::move(failure)));
        });

    lua::Class<VarnoWebRequestWrap>(L, "VarnoWebRequestWrap")
        .Static("New", [](platform::Behaviour* host) { return std::make_shared<VarnoWebRequestWrap>(host); })
        .Method("SetUrl", &VarnoWebRequestWrap::SetUrl)
        .Method("SetTimeOut", &VarnoWebRequestWrap::SetTimeOut)
        .Method("SetMethod", &VarnoWebRequestWrap::SetMethod)
        .Method("SetData", &VarnoWebRequestWrap::SetData)
        .Method("SetRetryTimes", &VarnoWebRequestWrap::SetRetryTimes)
        .Method("SetMsgProcessor", &VarnoWebRequestWrap::SetMsgProcessor)
        .Method("SetHead", &VarnoWebRequestWrap::SetHead)
        .Method("SetHeads", &VarnoWebRequestWrap::SetHeads)
        .Method("Execute", &VarnoWebRequestWrap::Execute)
        .Method("Stop", &VarnoWebRequestWrap::Stop);

    BindHttpClient(L);
}
