#include "services/FirebaseSdk.h"

#include <utility>
#include <vector>

#include "framework/EzDebug.h"
#include "platform/engine/Debug.h"
#include "platform/text/Format.h"

namespace {

platform::AnalyticsSdk& Sdk() {
    return platform::AnalyticsSdk::Get();
}

}  // namespace

void FirebaseSdk::Init() {
    Sdk().CheckDependenciesAsync([this](platform::DependencyStatus s) { OnDependencies(s); });
}

void FirebaseSdk::OnDependencies(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        platform::Debug::LogError(platform::Format("Could not resolve all SDK dependencies: {0}",
                                                   platform::DependencyStatusName(status)));
        return;
    }
    app.store(Sdk().DefaultApp());
    Sdk().AddTokenReceived([this](const platform::PushTokenEvent& e) { OnTokenReceived(e); });
    Sdk().AddMessageReceived([this](const platform::PushMessageEvent& e) { OnMessageReceived(e); });
}

void FirebaseSdk::SendLogEvent(const std::string& eventId, const ScriptPairs& table, int32_t tableLength) {
    std::vector<platform::AnalyticsParameter> parameters;
    parameters.reserve(table.size());
    for (const ScriptPair& p : table)
        if (p.IsText()) parameters.push_back({*p.key, *p.value});
    // A count that disagrees with the table would leave empty slots or overrun;
    // the event carries the text pairs that are there.
    if (static_cast<int64_t>(parameters.size()) != tableLength)
        EzDebug::LogWarning("SendLogEvent {0}: tableLength {1} but {2} text pairs", eventId, tableLength,
                            parameters.size());
    Sdk().LogEvent(eventId, std::move(parameters));
}

void FirebaseSdk::SetFirebaseEnable(bool enable) {
    Sdk().EnableAnalytics(enable);
    Sdk().EnableCrashReports(enable);
    Sdk().EnableTokenRegistrationAtStart(enable);
}

void FirebaseSdk::OnTokenReceived(const platform::PushTokenEvent&) {
    // The token itself identifies the device to the push service: not logged.
    platform::Debug::Log("Received a push registration token");
}

void FirebaseSdk::OnMessageReceived(const platform::PushMessageEvent& e) {
    platform::Debug::Log("Received a new message from: " + e.from);
}

void FirebaseSdk::ResetForTests() {
    Sdk().WaitForChecks();
    app.store(nullptr);
}
