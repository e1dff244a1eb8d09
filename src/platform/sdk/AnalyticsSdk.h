#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/SdkEvent.h"

namespace platform {

// Outcome of the analytics SDK's dependency check; 0 is the one good outcome.
enum class DependencyStatus { Available = 0, Missing = 1, Disabled = 2, UpdateRequired = 3, Other = 4 };
const char* DependencyStatusName(DependencyStatus s);

// The SDK's default application object.
struct AnalyticsApp {
    std::string name;
};
struct AnalyticsParameter {
    std::string name, value;
};
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};
struct PushTokenEvent {
    std::string token;
};
struct PushMessageEvent {
    std::string from;
};

// In-process stand-in of the analytics, push-message and crash-report SDK.
// Like the SDK it stands for, it answers the dependency check on a thread of
// its own and calls push handlers on whatever thread delivers the push, so its
// state is under one lock. It records every call; tests and the demo choose
// the check's outcome and deliver pushes.
class AnalyticsSdk {
  public:
    static AnalyticsSdk& Get();
    // Waits for running checks, then forgets every call, handler and setting.
    void Reset();

    // Outcome of the checks started from now on (Available by default).
    void set_dependencyStatus(DependencyStatus s);
    // Starts the check; `then` runs with the outcome on a new thread.
    void CheckDependenciesAsync(std::function<void(DependencyStatus)> then);
    // Blocks until every started check has run its continuation.
    void WaitForChecks();

    AnalyticsApp* DefaultApp() { return &app_; }
    void AddTokenReceived(std::function<void(const PushTokenEvent&)> handler);
    void AddMessageReceived(std::function<void(const PushMessageEvent&)> handler);
    // Runs the registered handlers on the calling thread.
    void DeliverToken(const PushTokenEvent& e);
    void DeliverMessage(const PushMessageEvent& e);
    size_t tokenHandlerCount() const;
    size_t messageHandlerCount() const;

    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters);
    void EnableAnalytics(bool on);
    void EnableCrashReports(bool on);
    void EnableTokenRegistrationAtStart(bool on);
    // The crash-report log.
    void CrashLog(std::string text);

    struct Settings {
        bool analytics = true;
        bool crashReports = true;
        bool tokenRegistrationAtStart = true;
    };
    std::vector<AnalyticsEvent> events() const;
    std::vector<std::string> crashLog() const;
    Settings settings() const;

    ~AnalyticsSdk();

  private:
    AnalyticsSdk() : app_{"default"} {}

    mutable std::mutex mutex_;
    DependencyStatus status_ = DependencyStatus::Available;
    AnalyticsApp app_;
    SdkEvent<const PushTokenEvent&> tokenReceived_;
    SdkEvent<const PushMessageEvent&> messageReceived_;
    std::vector<AnalyticsEvent> events_;
    std::vector<std::string> crashLog_;
    Settings settings_;
    std::vector<std::thread> running_;  // touched by the main thread only
};

}  // namespace platform
