/*
 * Checks FirebaseSdk against an analytics SDK that does its dependency check on a thread of its
 * own. Starting the check returns early, so the tests call WaitForChecks before looking at the app
 * pointer or the push handlers. A passed check stores the app and hooks one token handler and one
 * message handler; a failed one logs an error and hooks nothing. Sending events and switching the
 * services on or off are tested without running the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/GameSdk.h"

namespace {

using platform::AnalyticsSdk;
using platform::DependencyStatus;

class FirebaseSdkTest : public servicestest::ServicesTest {
  protected:
    FirebaseSdk& firebase = FirebaseSdk::theInstance();
    AnalyticsSdk& sdk = AnalyticsSdk::Get();
};

TEST_F(FirebaseSdkTest, WakingThePlatformServicesStartsTheCheckWhichHooksPushHandlers) {
    platform::Engine engine;
    // Adding the component is enough to start the check; nothing here calls Init on firebase
    // itself.
    platform::GameObject::Create("GameSdk")->AddComponent<GameSdk>();
    sdk.WaitForChecks();
    EXPECT_EQ(firebase.app.load(), sdk.DefaultApp());
    EXPECT_EQ(sdk.tokenHandlerCount(), 1u);
    EXPECT_EQ(sdk.messageHandlerCount(), 1u);

    // Pushes arrive on the SDK's threads.
    std::thread push([&] {
        sdk.DeliverToken({"secret-token"});
        sdk.DeliverMessage({"sender-7"});
    });
    // The thread has to finish before the log is read, or the lines might not be there yet.
    push.join();
    EXPECT_TRUE(logs.HasExact("Received a new message from: sender-7"));
    EXPECT_TRUE(logs.Has("push registration token"));
    // The arrival of the token is logged, its text is not.
    EXPECT_FALSE(logs.Has("secret-token"));
}

TEST_F(FirebaseSdkTest, AFailedCheckLogsOnTheSdkThreadAndHooksNothing) {
    sdk.set_dependencyStatus(DependencyStatus::UpdateRequired);
    firebase.Init();
    sdk.WaitForChecks();
    EXPECT_EQ(firebase.app.load(), nullptr);
    EXPECT_EQ(sdk.tokenHandlerCount(), 0u);
    EXPECT_EQ(sdk.messageHandlerCount(), 0u);
    auto line = logs.Find("UpdateRequired");
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->engine);
    EXPECT_EQ(line->type, LogType::Error);
    // The line has to come from a thread other than the test's, which shows that the failure was
    // reported where the check ran.
    EXPECT_NE(line->thread, std::this_thread::get_id());
}

TEST_F(FirebaseSdkTest, SendLogEventSendsTheTextPairsInTableOrder) {
    // Four entries, two usable pairs: the one without a name and the one without a value are left
    // out. The count of 2 in the first call agrees with that and logs nothing, while 5 in the
    // second does not and is logged.
    ScriptPairs table = {
        {"level", "3"}, {std::nullopt, "ignored"}, {"mode", "hard"}, {"count", std::nullopt}};
    firebase.SendLogEvent("level_start", table, 2);
    // A count that disagrees is reported; the pairs that are there still go out.
    firebase.SendLogEvent("level_end", table, 5);
    auto events = sdk.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "level_start");
    ASSERT_EQ(events[0].parameters.size(), 2u);
    EXPECT_EQ(events[0].parameters[0].name, "level");
    EXPECT_EQ(events[0].parameters[0].value, "3");
    EXPECT_EQ(events[0].parameters[1].name, "mode");
    EXPECT_EQ(events[0].parameters[1].value, "hard");
    EXPECT_EQ(events[1].parameters.size(), 2u);
    EXPECT_FALSE(logs.Has("SendLogEvent level_start"));
    EXPECT_TRUE(logs.Has("SendLogEvent level_end"));
}

TEST_F(FirebaseSdkTest, SetFirebaseEnableSwitchesAllThreeTogether) {
    // Going off and then on changes all three settings at least once, whatever they start as.
    for (bool on : {false, true}) {
        firebase.SetFirebaseEnable(on);
        auto s = sdk.settings();
        EXPECT_EQ(s.analytics, on);
        EXPECT_EQ(s.crashReports, on);
        EXPECT_EQ(s.tokenRegistrationAtStart, on);
    }
}

}  // namespace
