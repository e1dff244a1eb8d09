/*
 * Records what the program asks of the SDK and lets someone else decide when and how each
 * asynchronous call ends. A call such as LogIn or ShareLink writes its arguments to calls_ and
 * appends its callback to the deque of its kind; the matching Complete method later takes the
 * oldest callback and runs it with the given result. LogOut and the two logging calls have no
 * callback and take effect at once.
 */
#include "platform/sdk/SocialSdk.h"

#include <stdexcept>
#include <utility>

namespace platform {

SocialSdk& SocialSdk::Get() {
    static SocialSdk sdk;
    return sdk;
}

template <class F, class... A>
void SocialSdk::CompleteOldest(std::deque<F>& pending, const char* what, const A&... args) {
    // Calling front() on an empty deque is undefined, so this check has to come first.
    if (pending.empty()) throw std::logic_error(std::string("social SDK: no pending ") + what);
    // The callback leaves the queue before it runs. It may therefore start another call of the
    // same kind, which joins the back of the deque, and if it throws, it is not delivered twice.
    F done = std::move(pending.front());
    pending.pop_front();
    // An empty callback still uses up its place in the queue; invoking it would throw
    // std::bad_function_call.
    if (done) done(args...);
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    ++calls_.inits;
    inits_.push_back(std::move(onInitComplete));
}

void SocialSdk::LogIn(std::vector<std::string> permissions, std::function<void(const SocialResult&)> done) {
    calls_.logins.push_back(std::move(permissions));
    logins_.push_back(std::move(done));
}

// Pending logins stay queued, so a successful CompleteLogin after this sets a token again.
void SocialSdk::LogOut() {
    ++calls_.logouts;
    token_.reset();
}

void SocialSdk::LogAppEvent(std::string name, std::optional<float> value, SocialParams params) {
    calls_.appEvents.push_back({std::move(name), value, std::move(params)});
}

void SocialSdk::LogPurchase(float amount, std::string currency, SocialParams params) {
    calls_.purchases.push_back({amount, std::move(currency), std::move(params)});
}

void SocialSdk::ShareLink(std::string contentUrl, std::string title, std::string description,
                          std::string pictureUrl, std::function<void(const SocialShareResult&)> done) {
    calls_.shares.push_back(
        {std::move(contentUrl), std::move(title), std::move(description), std::move(pictureUrl)});
    shares_.push_back(std::move(done));
}

void SocialSdk::SendAppRequest(std::string message, std::string title,
                               std::function<void(const SocialResult&)> done) {
    calls_.appRequests.push_back({std::move(message), std::move(title)});
    appRequests_.push_back(std::move(done));
}

void SocialSdk::Query(std::string query, std::string method, std::function<void(const SocialResult&)> done) {
    calls_.graphQueries.push_back({std::move(query), std::move(method)});
    graphs_.push_back(std::move(done));
}

void SocialSdk::FetchDeferredAppLink(std::function<void(const SocialAppLinkResult&)> done) {
    ++calls_.appLinkFetches;
    appLinks_.push_back(std::move(done));
}

void SocialSdk::CompleteInit(bool initialised) {
    // CompleteOldest makes the same check, but only after the flag would have changed; testing
    // here keeps initialized_ untouched when this throws.
    if (inits_.empty()) throw std::logic_error("social SDK: no pending init");
    // Set before the callback runs, so the callback already sees the new state through
    // IsInitialized. The callback also runs when initialised is false.
    initialized_ = initialised;
    CompleteOldest(inits_, "init");
}

void SocialSdk::CompleteLogin(const SocialResult& result, const SocialAccessToken& token) {
    if (logins_.empty()) throw std::logic_error("social SDK: no pending login");
    // A failed or cancelled login also drops the token of an earlier one, and either way the token
    // is settled before the callback can read it.
    if (result.error.empty() && !result.cancelled)
        token_ = token;
    else
        token_.reset();
    CompleteOldest(logins_, "login", result);
}

void SocialSdk::CompleteShare(const SocialShareResult& result) {
    CompleteOldest(shares_, "share", result);
}
void SocialSdk::CompleteAppRequest(const SocialResult& result) {
    CompleteOldest(appRequests_, "app request", result);
}
void SocialSdk::CompleteGraph(const SocialResult& result) {
    CompleteOldest(graphs_, "graph query", result);
}
void SocialSdk::CompleteAppLink(const SocialAppLinkResult& result) {
    CompleteOldest(appLinks_, "app link", result);
}

}  // namespace platform
