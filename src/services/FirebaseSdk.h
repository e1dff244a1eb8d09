#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/Singleton.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "services/ScriptPairs.h"

// The analytics, push-message and crash-report SDK: checks its dependencies at
// start-up, then listens for push tokens and messages; sends analytics events
// from script tables and switches the three services together.
class FirebaseSdk : public Singleton<FirebaseSdk> {
  public:
    static FirebaseSdk& theInstance() { return Instance(); }

    // Starts the dependency check; its continuation runs on the SDK's thread.
    void Init();
    // One event named eventId with the table's text pairs as parameters;
    // tableLength is the number of text pairs the caller counted.
    void SendLogEvent(const std::string& eventId, const ScriptPairs& table, int32_t tableLength);
    void SetFirebaseEnable(bool enable);

    // Push handlers, called on the SDK's threads.
    void OnTokenReceived(const platform::PushTokenEvent& e);
    void OnMessageReceived(const platform::PushMessageEvent& e);

    // Waits for a running check, then forgets the application object.
    void ResetForTests();

    // The SDK's default application object once the check succeeded; set on the SDK's thread.
    std::atomic<platform::AnalyticsApp*> app{nullptr};

  private:
    void OnDependencies(platform::DependencyStatus status);
};
