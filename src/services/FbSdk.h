#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/sdk/SocialSdk.h"
#include "services/FBLogEvent.h"

// The scripts' way to the social network SDK: start-up, login, app and
// purchase events, sharing, invitations, the player's profile and the deferred
// app link. SDK completions arrive on the main thread. Texts the scripts may
// pass as nil arrive empty.
class FbSdk : public Singleton<FbSdk> {
  public:
    using InitHandle = std::function<void(bool isInitialised, bool isLoggedIn)>;
    using LoginHandle = std::function<void(bool isLoggedIn)>;

    static FbSdk& theInstance() { return Instance(); }

    // Stores both callbacks and starts the SDK; when the flag is set, the
    // SDK's automatic app events are switched on from API level 24.
    void Init(bool disableAutoEventLessNougat, InitHandle onInit, LoginHandle onLogin);
    void Release();
    bool IsInited() const;
    bool IsLoggedIn() const;
    void Login();
    void Logout();

    std::shared_ptr<FBLogEvent> NewLogEvent(std::string name) const;
    std::shared_ptr<FBLogEvent> NewLogEventWithSumValue(std::string name, float value) const;
    // The three below send only once the SDK is initialised.
    void LogEvent(const FBLogEvent* e);
    void LogActivateApp();
    void LogPurchase(float amount, const FBLogEvent* e);

    // The current access token's user id and text; both empty without a token.
    void GetFbLogInfo(std::optional<std::string>& userId, std::optional<std::string>& tokenText) const;
    // Both urls must be absolute (std::invalid_argument otherwise).
    void FBShareLink(const std::string& url, const std::string& title, const std::string& description,
                     const std::string& pictureUrl, std::function<void(const std::string& postId)> onSucceed,
                     std::function<void(bool cancelled, const std::string& error)> onFailed);
    void FBInvite(const std::string& message, const std::string& title,
                  std::function<void(const std::string& rawResult)> onInvited);
    // Calls back once with the name and picture url, or two empty texts on failure.
    void GetFbUserInfo(std::function<void(const std::string& name, const std::string& pictureUrl)> onGotName);
    void FBGetAPPLinkUrl();
    // False, with a log line, for a missing, failed or cancelled result.
    bool CheckResultSuccess(const platform::SocialResult* result, std::string_view requestName) const;

    void ResetForTests();

    InitHandle initHandle;
    LoginHandle loginHandle;
    // The deferred app link's url once fetched.
    static inline std::optional<std::string> appLinkUrl;

  private:
    void OnInitComplete(bool disableAutoEventLessNougat);
};
