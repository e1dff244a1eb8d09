#include "services/FbSdk.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "framework/EzDebug.h"
#include "platform/codec/Json.h"
#include "platform/engine/Debug.h"
#include "platform/sdk/DeviceIdentity.h"
#include "platform/text/Format.h"

namespace {

platform::SocialSdk& Sdk() {
    return platform::SocialSdk::Get();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits after the last "api-" that has any, as ".*api-(\d+).*" finds them.
std::optional<std::string_view> ApiLevelDigits(std::string_view text) {
    size_t from = std::string_view::npos;
    for (size_t at; (at = text.rfind("api-", from)) != std::string_view::npos; from = at - 1) {
        size_t begin = at + 4, end = begin;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end > begin) return text.substr(begin, end - begin);
        if (at == 0) break;
    }
    return std::nullopt;
}

// An absolute url: a scheme, a colon and more; with "//", a host too.
bool IsAbsoluteUrl(std::string_view s) {
    size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = s[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    for (char c : s)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    std::string_view rest = s.substr(colon + 1);
    if (rest.starts_with("//")) return !rest.substr(2, rest.find_first_of("/?#", 2) - 2).empty();
    return !rest.empty();
}

}  // namespace

void FbSdk::Init(bool disableAutoEventLessNougat, InitHandle onInit, LoginHandle onLogin) {
    initHandle = std::move(onInit);
    loginHandle = std::move(onLogin);
    Sdk().Init([this, disableAutoEventLessNougat] { OnInitComplete(disableAutoEventLessNougat); });
}

void FbSdk::OnInitComplete(bool disableAutoEventLessNougat) {
    auto& sdk = Sdk();
    if (disableAutoEventLessNougat) {
        std::string os = Lower(platform::DeviceIdentity::operatingSystem());
        auto digits = ApiLevelDigits(os);
        int level = 0;
        if (!digits) {
            platform::Debug::LogWarning("disableAutoEventLessNougat error sysInfo " + os);
        } else if (auto [end, ec] = std::from_chars(digits->data(), digits->data() + digits->size(), level);
                   ec != std::errc()) {
            platform::Debug::LogWarning(platform::Format(
                "disableAutoEventLessNougat error sysInfo {0} match groups Count {1}", os, 2));
        } else {
            // Below API 24 the SDK's automatic events stay as the SDK has them.
            if (level >= 24) sdk.SetAutomaticAppEvents(true);
            platform::Debug::Log(
                platform::Format("disableAutoEventLessNougat sysInfo is {0} apiLevel is {1}", os, level));
        }
    }
    if (sdk.IsInitialized()) sdk.ActivateApp();
    if (auto h = initHandle) h(sdk.IsInitialized(), sdk.IsLoggedIn());
    FBGetAPPLinkUrl();
}

void FbSdk::Release() {
    initHandle = nullptr;
    loginHandle = nullptr;
}

bool FbSdk::IsInited() const {
    return Sdk().IsInitialized();
}
bool FbSdk::IsLoggedIn() const {
    return Sdk().IsLoggedIn();
}

void FbSdk::Login() {
    Sdk().LogIn({"public_profile", "email"}, [this](const platform::SocialResult& result) {
        CheckResultSuccess(&result, "DoFbLogin");
        auto& sdk = Sdk();
        if (sdk.IsLoggedIn()) EzDebug::Log("FbSdk logged in as user " + sdk.AccessToken()->userId);
        if (auto h = loginHandle) h(sdk.IsLoggedIn());
    });
}

void FbSdk::Logout() {
    Sdk().LogOut();
}

std::shared_ptr<FBLogEvent> FbSdk::NewLogEvent(std::string name) const {
    return std::make_shared<FBLogEvent>(std::move(name));
}

std::shared_ptr<FBLogEvent> FbSdk::NewLogEventWithSumValue(std::string name, float value) const {
    return std::make_shared<FBLogEvent>(std::move(name), value);
}

void FbSdk::LogEvent(const FBLogEvent* e) {
    if (!e || !IsInited()) return;
    Sdk().LogAppEvent(e->Name, e->Value, e->Params.value_or(platform::SocialParams{}));
}

void FbSdk::LogActivateApp() {
    if (IsInited()) Sdk().ActivateApp();
}

void FbSdk::LogPurchase(float amount, const FBLogEvent* e) {
    if (!IsInited()) return;
    Sdk().LogPurchase(amount, "USD", e && e->Params ? *e->Params : platform::SocialParams{});
}

void FbSdk::GetFbLogInfo(std::optional<std::string>& userId, std::optional<std::string>& tokenText) const {
    userId.reset();
    tokenText.reset();
    if (const auto& token = Sdk().AccessToken()) {
        userId = token->userId;
        tokenText = token->tokenString;
    }
}

void FbSdk::FBShareLink(const std::string& url, const std::string& title, const std::string& description,
                        const std::string& pictureUrl, std::function<void(const std::string&)> onSucceed,
                        std::function<void(bool, const std::string&)> onFailed) {
    if (!IsAbsoluteUrl(url)) throw std::invalid_argument("FBShareLink: not an absolute url: " + url);
    if (!IsAbsoluteUrl(pictureUrl))
        throw std::invalid_argument("FBShareLink: not an absolute picture url: " + pictureUrl);
    Sdk().ShareLink(url, title, description, pictureUrl,
                    [onSucceed = std::move(onSucceed),
                     onFailed = std::move(onFailed)](const platform::SocialShareResult& r) {
                        if (r.cancelled || !r.error.empty()) {
                            EzDebug::Log("ShareLink Faild");
                            if (onFailed) onFailed(r.cancelled, r.error);
                        } else {
                            EzDebug::Log("ShareLink success!");
                            if (onSucceed) onSucceed(r.postId);
                        }
                    });
}

void FbSdk::FBInvite(const std::string& message, const std::string& title,
                     std::function<void(const std::string&)> onInvited) {
    if (message.empty()) {
        EzDebug::Log(message + "is NULL");
        return;
    }
    Sdk().SendAppRequest(message, title, [onInvited = std::move(onInvited)](const platform::SocialResult& r) {
        if (onInvited) onInvited(r.rawResult);
        EzDebug::Log("rawResult: " + r.rawResult);
    });
}

void FbSdk::GetFbUserInfo(std::function<void(const std::string&, const std::string&)> onGotName) {
    if (!IsLoggedIn()) {
        EzDebug::Log("Not Login in");
        return;
    }
    Sdk().Query("me?fields=id,name,picture", "GET",
                [this, onGotName = std::move(onGotName)](const platform::SocialResult& r) {
                    auto answer = [&onGotName](const std::string& name, const std::string& picture) {
                        if (onGotName) onGotName(name, picture);
                    };
                    if (!CheckResultSuccess(&r, "GetFbUserInfo")) return answer("", "");
                    if (r.rawResult.empty()) {
                        EzDebug::LogError("FbSdk GetFbUserInfo error with null result.RawResult");
                        return answer("", "");
                    }
                    auto doc = platform::JsonParse(r.rawResult);
                    if (!doc || !doc->IsObject()) {
                        // Still answered, so the scripts are never left waiting.
                        EzDebug::LogError("FbSdk GetFbUserInfo error with unreadable result " + r.rawResult);
                        return answer("", "");
                    }
                    std::string name;
                    if (const auto* v = platform::JsonFind(*doc, "name"))
                        name = v->IsString() ? v->GetString() : platform::JsonWrite(*v);
                    else
                        EzDebug::LogError("FbSdk GetFbUserInfo error jsonData not contains name");
                    std::string picture;
                    if (const auto* pic = platform::JsonFind(*doc, "picture"))
                        if (const auto* data = platform::JsonFind(*pic, "data"))
                            picture = platform::JsonGetString(*data, "url").value_or("");
                    answer(name, picture);
                });
}

void FbSdk::FBGetAPPLinkUrl() {
    Sdk().FetchDeferredAppLink([](const platform::SocialAppLinkResult& r) {
        EzDebug::Log(r.rawResult);
        EzDebug::Log("Ref: " + r.ref);
        EzDebug::Log("TargetUrl: " + r.targetUrl);
        EzDebug::Log("Url: " + r.url);
        appLinkUrl = r.url;
    });
}

bool FbSdk::CheckResultSuccess(const platform::SocialResult* result, std::string_view requestName) const {
    std::string request(requestName);
    if (!result) {
        EzDebug::LogError("FbSdk " + request + " Result is null");
        return false;
    }
    if (!result->error.empty()) {
        EzDebug::LogError("FbSdk " + request + " Result error with msg " + result->error);
        return false;
    }
    if (result->cancelled) {
        EzDebug::LogWarning("FbSdk " + request + " Result Cancelled with rawResult " + result->rawResult);
        return false;
    }
    return true;
}

void FbSdk::ResetForTests() {
    Release();
    appLinkUrl.reset();
}
