#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using SocialParamValue = std::variant<std::string, int32_t, float>;
using SocialParams = std::map<std::string, SocialParamValue>;

// What every completion of the social network SDK carries.
struct SocialResult {
    std::string error;  // empty when there is none
    bool cancelled = false;
    std::string rawResult;
};
struct SocialShareResult : SocialResult {
    std::string postId;
};
struct SocialAppLinkResult : SocialResult {
    std::string ref, targetUrl, url;
};
struct SocialAccessToken {
    std::string userId, tokenString;
};

// In-process stand-in of the social network SDK. It records every call and
// keeps each asynchronous call pending until a test or the demo completes it
// (oldest first) with the outcome it chooses. Main thread only.
class SocialSdk {
  public:
    struct AppEvent {
        std::string name;
        std::optional<float> value;
        SocialParams params;
    };
    struct Purchase {
        float amount = 0;
        std::string currency;
        SocialParams params;
    };
    struct Share {
        std::string contentUrl, title, description, pictureUrl;
    };
    struct AppRequest {
        std::string message, title;
    };
    struct GraphQuery {
        std::string query, method;
    };
    // Everything the program asked of the SDK, in order per kind.
    struct Calls {
        int inits = 0;
        std::vector<std::vector<std::string>> logins;  // the permissions of each
        int logouts = 0;
        int activations = 0;
        std::vector<AppEvent> appEvents;
        std::vector<Purchase> purchases;
        std::vector<Share> shares;
        std::vector<AppRequest> appRequests;
        std::vector<GraphQuery> graphQueries;
        int appLinkFetches = 0;
    };

    static SocialSdk& Get();
    void Reset() { *this = SocialSdk(); }

    // The SDK's surface.
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return token_.has_value(); }
    const std::optional<SocialAccessToken>& AccessToken() const { return token_; }
    bool automaticAppEvents() const { return automaticAppEvents_; }
    void SetAutomaticAppEvents(bool on) { automaticAppEvents_ = on; }
    void LogIn(std::vector<std::string> permissions, std::function<void(const SocialResult&)> done);
    void LogOut();
    void ActivateApp() { ++calls_.activations; }
    void LogAppEvent(std::string name, std::optional<float> value, SocialParams params);
    void LogPurchase(float amount, std::string currency, SocialParams params);
    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string pictureUrl,
                   std::function<void(const SocialShareResult&)> done);
    void SendAppRequest(std::string message, std::string title,
                        std::function<void(const SocialResult&)> done);
    void Query(std::string query, std::string method, std::function<void(const SocialResult&)> done);
    void FetchDeferredAppLink(std::function<void(const SocialAppLinkResult&)> done);

    const Calls& calls() const { return calls_; }

    // Deliveries. Each completes the oldest pending call of its kind and
    // throws std::logic_error when none is pending.
    void CompleteInit(bool initialised);
    // A result without error or cancel logs in with the token; any other logs nobody in.
    void CompleteLogin(const SocialResult& result, const SocialAccessToken& token = {});
    void CompleteShare(const SocialShareResult& result);
    void CompleteAppRequest(const SocialResult& result);
    void CompleteGraph(const SocialResult& result);
    void CompleteAppLink(const SocialAppLinkResult& result);

  private:
    template <class F, class... A>
    static void CompleteOldest(std::deque<F>& pending, const char* what, const A&... args);

    bool initialized_ = false;
    bool automaticAppEvents_ = false;
    std::optional<SocialAccessToken> token_;
    Calls calls_;
    std::deque<std::function<void()>> inits_;
    std::deque<std::function<void(const SocialResult&)>> logins_, appRequests_, graphs_;
    std::deque<std::function<void(const SocialShareResult&)>> shares_;
    std::deque<std::function<void(const SocialAppLinkResult&)>> appLinks_;
};

}  // namespace platform
