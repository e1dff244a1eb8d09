/*
 * Keeps the SDK's state in one shared object, where calls are recorded under `mutex_` and read
 * back as copies. A dependency check takes the status at its start and hands it to a continuation
 * on a new thread, which stays in `running_` until WaitForChecks joins it. Pushes run their
 * handlers on the delivering thread. Foreign code, whether continuation or handler, runs with the
 * mutex released, so it may call back into the object.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <utility>

#include "platform/engine/Threads.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

AnalyticsSdk& AnalyticsSdk::Get() {
    static AnalyticsSdk sdk;
    return sdk;
}

// Destroying a std::thread that is still joinable terminates the process, so the checks are joined
// before `running_` goes.
AnalyticsSdk::~AnalyticsSdk() {
    WaitForChecks();
}

void AnalyticsSdk::Reset() {
    // Must come before the lock: a continuation that calls LogEvent needs the mutex, and joining
    // it while holding that mutex would never end. Waiting first also means that what the
    // continuations record is cleared below.
    WaitForChecks();
    std::lock_guard lock(mutex_);
    status_ = DependencyStatus::Available;
    tokenReceived_.Clear();
    messageReceived_.Clear();
    events_.clear();
    crashLog_.clear();
    settings_ = {};
}

void AnalyticsSdk::set_dependencyStatus(DependencyStatus s) {
    std::lock_guard lock(mutex_);
    status_ = s;
}

void AnalyticsSdk::CheckDependenciesAsync(std::function<void(DependencyStatus)> then) {
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        // The outcome is fixed here. If the status is Available now and set to Missing a moment
        // later, this check still answers Available.
        status = status_;
    }
    running_.emplace_back([status, then = std::move(then)] {
        SetCurrentThreadName("SdkDependencies");
        // Calling an empty std::function throws, and an exception leaving a thread's function ends
        // the process.
        if (then) then(status);
    });
}

void AnalyticsSdk::WaitForChecks() {
    for (auto& t : running_) t.join();
    running_.clear();
}

void AnalyticsSdk::AddTokenReceived(std::function<void(const PushTokenEvent&)> handler) {
    std::lock_guard lock(mutex_);
    tokenReceived_.Add(std::move(handler));
}

void AnalyticsSdk::AddMessageReceived(std::function<void(const PushMessageEvent&)> handler) {
    std::lock_guard lock(mutex_);
    messageReceived_.Add(std::move(handler));
}

// The event is copied under the lock and raised after its release. A handler may therefore call
// AddTokenReceived or LogEvent, which would otherwise lock the non-recursive mutex a second time.
void AnalyticsSdk::DeliverToken(const PushTokenEvent& e) {
    SdkEvent<const PushTokenEvent&> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = tokenReceived_;
    }
    handlers.Raise(e);
}

void AnalyticsSdk::DeliverMessage(const PushMessageEvent& e) {
    SdkEvent<const PushMessageEvent&> handlers;
    {
        std::lock_guard lock(mutex_);
        handlers = messageReceived_;
    }
    handlers.Raise(e);
}

size_t AnalyticsSdk::tokenHandlerCount() const {
    std::lock_guard lock(mutex_);
    return tokenReceived_.size();
}

size_t AnalyticsSdk::messageHandlerCount() const {
    std::lock_guard lock(mutex_);
    return messageReceived_.size();
}

void AnalyticsSdk::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::move(name), std::move(parameters)});
}

void AnalyticsSdk::EnableAnalytics(bool on) {
    std::lock_guard lock(mutex_);
    settings_.analytics = on;
}

void AnalyticsSdk::EnableCrashReports(bool on) {
    std::lock_guard lock(mutex_);
    settings_.crashReports = on;
}

void AnalyticsSdk::EnableTokenRegistrationAtStart(bool on) {
    std::lock_guard lock(mutex_);
    settings_.tokenRegistrationAtStart = on;
}

void AnalyticsSdk::CrashLog(std::string text) {
    std::lock_guard lock(mutex_);
    crashLog_.push_back(std::move(text));
}

std::vector<AnalyticsEvent> AnalyticsSdk::events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> AnalyticsSdk::crashLog() const {
    std::lock_guard lock(mutex_);
    return crashLog_;
}

AnalyticsSdk::Settings AnalyticsSdk::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

}  // namespace platform
