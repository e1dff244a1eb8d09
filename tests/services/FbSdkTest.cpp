/*
 * Exercises FbSdk against a social SDK whose answers the tests supply. A request such as Init,
 * Login or FBShareLink is recorded by the SDK, and the matching Complete call then delivers its
 * result, which FbSdk turns into callbacks and log lines. The order matters: initialisation must
 * succeed before events are sent, and a login must succeed before the profile can be queried.
 * FbSdk and SocialSdk are reached through shared instances, so tests that need a second clean
 * start call ResetAll.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ServicesFixture.h"

namespace {

using platform::SocialResult;
using platform::SocialSdk;

class FbSdkTest : public servicestest::ServicesTest {
  protected:
    FbSdk& fb = FbSdk::theInstance();
    SocialSdk& sdk = SocialSdk::Get();
    std::vector<std::pair<bool, bool>> inits;
    std::vector<bool> logins;

    // Starts initialisation and records each callback. Nothing is finished yet on return: the test
    // decides the outcome with CompleteInit.
    void Init(bool flag) {
        fb.Init(
            flag, [this](bool i, bool l) { inits.emplace_back(i, l); },
            [this](bool l) { logins.push_back(l); });
    }
    // Brings the SDK to the state that a profile query needs. Each request is completed before the
    // next is made, and the empty result stands for a login without error or cancellation.
    void InitAndLogIn() {
        Init(false);
        sdk.CompleteInit(true);
        fb.Login();
        sdk.CompleteLogin({}, {"u42", "tok"});
    }
};

TEST_F(FbSdkTest, InitSwitchesAutomaticEventsOnFromApiLevel24) {
    struct Case {
        std::string os;
        bool autoEvents;
        std::string line;
        LogType type;
    };
    // The system text is lowercased and the API level is taken from it: 23 leaves automatic events
    // off and 24 turns them on. In "api-23 API-25 api-" the last marker has no digits, so 25 is
    // used. 99999999999 does not fit a 32-bit int; it is reported as a warning and leaves the
    // events off, like a text with no level at all.
    const std::vector<Case> cases = {
        {"Android OS 6.0 / API-23 (M)", false,
         "disableAutoEventLessNougat sysInfo is android os 6.0 / api-23 (m) apiLevel is 23", LogType::Log},
        {"Android OS 7.0 / api-24", true,
         "disableAutoEventLessNougat sysInfo is android os 7.0 / api-24 apiLevel is 24", LogType::Log},
        // The last "api-" with digits counts, as a greedy match takes it.
        {"api-23 API-25 api-", true,
         "disableAutoEventLessNougat sysInfo is api-23 api-25 api- apiLevel is 25", LogType::Log},
        {"Linux headless", false, "disableAutoEventLessNougat error sysInfo linux headless",
         LogType::Warning},
        {"api-99999999999", false,
         "disableAutoEventLessNougat error sysInfo api-99999999999 match groups Count 2", LogType::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        // Without the reset, automatic events switched on by one case could still be on in the
        // next. The system text is set after it and before Init, so it is in place whenever the
        // level is read.
        ResetAll();
        logs.Clear();
        platform::DeviceIdentity::set_operatingSystem(c.os);
        Init(true);
        sdk.CompleteInit(true);
        EXPECT_EQ(sdk.automaticAppEvents(), c.autoEvents);
        auto line = logs.Find("disableAutoEventLessNougat");
        // Stops the test if the line is missing, since the checks below dereference it.
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, c.line);
        EXPECT_TRUE(line->engine);
        EXPECT_EQ(line->type, c.type);
    }
}

TEST_F(FbSdkTest, InitCompletionActivatesReportsAndFetchesTheAppLink) {
    platform::DeviceIdentity::set_operatingSystem("api-30");
    Init(false);  // without the flag the system text is not looked at
    sdk.CompleteInit(true);
    EXPECT_FALSE(sdk.automaticAppEvents());
    EXPECT_FALSE(logs.Has("disableAutoEventLessNougat"));
    EXPECT_EQ(sdk.calls().activations, 1);
    // The pair is the initialised state followed by the login state: the SDK is up but nobody has
    // logged in.
    EXPECT_EQ(inits, (std::vector<std::pair<bool, bool>>{{true, false}}));
    ASSERT_EQ(sdk.calls().appLinkFetches, 1);

    platform::SocialAppLinkResult link;
    link.rawResult = "{raw}";
    link.ref = "r1";
    link.targetUrl = "https://t/x";
    link.url = "https://u/y";
    // Answers the fetch that the completed initialisation started. It is Url, not TargetUrl, that
    // is kept in appLinkUrl; all four parts are logged.
    sdk.CompleteAppLink(link);
    EXPECT_EQ(FbSdk::appLinkUrl, "https://u/y");
    for (const char* line : {"{raw}", "Ref: r1", "TargetUrl: https://t/x", "Url: https://u/y"})
        EXPECT_TRUE(logs.HasExact(line)) << line;
}

TEST_F(FbSdkTest, EventsAndPurchasesWaitForAnInitialisedSdk) {
    auto plain = fb.NewLogEvent("open");
    // A new event starts with the value 0 and no parameter table at all; the Add calls further
    // down are what fill one.
    EXPECT_EQ(plain->Value, 0.0f);
    EXPECT_FALSE(plain->Params);
    // These three calls come before Init, and the next LogEvent after an initialisation that
    // failed. In both states nothing may reach the SDK, which the empty lists and the zero count
    // confirm.
    fb.LogEvent(plain.get());
    fb.LogPurchase(1.5f, nullptr);
    fb.LogActivateApp();
    Init(false);
    sdk.CompleteInit(false);  // the SDK did not come up
    fb.LogEvent(plain.get());
    EXPECT_TRUE(sdk.calls().appEvents.empty());
    EXPECT_TRUE(sdk.calls().purchases.empty());
    EXPECT_EQ(sdk.calls().activations, 0);
    EXPECT_EQ(inits, (std::vector<std::pair<bool, bool>>{{false, false}}));

    // Starts over, so that the counts below belong to the successful initialisation alone.
    ResetAll();
    Init(false);
    sdk.CompleteInit(true);
    auto e = fb.NewLogEventWithSumValue("level_end", 3.5f);
    e->AddStringParam("mode", "hard");
    e->AddIntParam("level", 7);
    e->AddFloatParam("time", 1.25f);
    // A repeated key is refused by an exception and the first value stays, as the level of 7 in
    // the sent parameters shows.
    EXPECT_THROW(e->AddIntParam("level", 8), std::invalid_argument);
    // A null event is ignored, so just the one below is counted. A null event in LogPurchase is
    // different: the purchase still goes out, without parameters.
    fb.LogEvent(nullptr);
    fb.LogEvent(e.get());
    fb.LogPurchase(0.99f, e.get());
    fb.LogPurchase(2.0f, nullptr);

    ASSERT_EQ(sdk.calls().appEvents.size(), 1u);
    const auto& sent = sdk.calls().appEvents[0];
    EXPECT_EQ(sent.name, "level_end");
    EXPECT_EQ(sent.value, 3.5f);
    // The values keep their types on the way, a string, an int and a float, rather than being
    // turned into text.
    EXPECT_EQ(sent.params,
              (platform::SocialParams{{"mode", std::string("hard")}, {"level", 7}, {"time", 1.25f}}));
    ASSERT_EQ(sdk.calls().purchases.size(), 2u);
    EXPECT_EQ(sdk.calls().purchases[0].currency, "USD");
    // All three parameters of the event travel with the purchase that was given it.
    EXPECT_EQ(sdk.calls().purchases[0].params.size(), 3u);
    EXPECT_EQ(sdk.calls().purchases[1].amount, 2.0f);
    EXPECT_TRUE(sdk.calls().purchases[1].params.empty());
}

TEST_F(FbSdkTest, LoginAsksForProfileAndEmailAndReportsTheState) {
    // Both start with a value so that the checks prove GetFbLogInfo cleared them; starting empty,
    // they would pass even if it wrote nothing.
    std::optional<std::string> id = "stale", token = "stale";
    fb.GetFbLogInfo(id, token);
    EXPECT_FALSE(id);
    EXPECT_FALSE(token);

    Init(false);
    sdk.CompleteInit(true);
    fb.Login();
    ASSERT_EQ(sdk.calls().logins.size(), 1u);
    EXPECT_EQ(sdk.calls().logins[0], (std::vector<std::string>{"public_profile", "email"}));
    // A cancelled login is still an answer: the callback gets false, which is the first entry of
    // logins below.
    SocialResult cancelled;
    cancelled.cancelled = true;
    cancelled.rawResult = "raw";
    sdk.CompleteLogin(cancelled);
    EXPECT_TRUE(logs.HasExact("FbSdk DoFbLogin Result Cancelled with rawResult raw"));

    fb.Login();
    sdk.CompleteLogin({}, {"u42", "secret-token"});
    EXPECT_EQ(logins, (std::vector<bool>{false, true}));
    EXPECT_TRUE(logs.Has("u42"));
    // The user id may be logged, but the token must not be; scripts get it through GetFbLogInfo.
    EXPECT_FALSE(logs.Has("secret-token"));
    fb.GetFbLogInfo(id, token);
    EXPECT_EQ(id, "u42");
    EXPECT_EQ(token, "secret-token");

    // Release drops the login callback. The login completed afterwards must run without it, so
    // logins keeps its two entries.
    fb.Release();
    fb.Logout();
    EXPECT_FALSE(fb.IsLoggedIn());
    fb.Login();
    sdk.CompleteLogin({});  // no callback left to call
    EXPECT_EQ(logins.size(), 2u);
}

TEST_F(FbSdkTest, ProfileQueryAnswersOnceWithNameAndPicture) {
    // While logged out the callback is not called and no query is sent; a log line is the sole
    // sign. This differs from the failures below, which do answer.
    fb.GetFbUserInfo([](const std::string&, const std::string&) { FAIL() << "answered while logged out"; });
    EXPECT_TRUE(logs.HasExact("Not Login in"));
    EXPECT_TRUE(sdk.calls().graphQueries.empty());

    struct Case {
        const char* what;
        SocialResult result;
        std::string name, picture, logged;
    };
    // Each result lists the error, the cancelled flag and the raw text. Failures answer with two
    // empty strings, so a waiting script is not left hanging. A missing picture is no failure: the
    // name is passed on and nothing is expected in the log.
    const std::vector<Case> cases = {
        {"failed", {"boom", false, ""}, "", "", "FbSdk GetFbUserInfo Result error with msg boom"},
        {"cancelled", {"", true, "x"}, "", "", "FbSdk GetFbUserInfo Result Cancelled with rawResult x"},
        {"empty", {"", false, ""}, "", "", "FbSdk GetFbUserInfo error with null result.RawResult"},
        {"no picture", {"", false, R"({"id":"1","name":"Ann"})"}, "Ann", "", ""},
        {"picture",
         {"", false, R"({"name":"Ann","picture":{"data":{"url":"https://p/a.png"}}})"},
         "Ann",
         "https://p/a.png",
         ""},
        {"no name",
         {"", false, R"({"id":"1"})"},
         "",
         "",
         "FbSdk GetFbUserInfo error jsonData not contains name"},
        {"not json",
         {"", false, "<html>"},
         "",
         "",
         "FbSdk GetFbUserInfo error with unreadable result <html>"},
    };
    InitAndLogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logs.Clear();
        std::vector<std::pair<std::string, std::string>> answers;
        // The new answers vector is compared as a whole, so a second answer for one query would
        // fail the test as much as a missing one.
        fb.GetFbUserInfo([&](const std::string& n, const std::string& p) { answers.emplace_back(n, p); });
        EXPECT_EQ(sdk.calls().graphQueries.back().query, "me?fields=id,name,picture");
        EXPECT_EQ(sdk.calls().graphQueries.back().method, "GET");
        sdk.CompleteGraph(c.result);
        EXPECT_EQ(answers, (std::vector<std::pair<std::string, std::string>>{{c.name, c.picture}}));
        if (!c.logged.empty()) {
            EXPECT_TRUE(logs.HasExact(c.logged));
        }
    }
}

TEST_F(FbSdkTest, InviteNeedsAMessage) {
    std::vector<std::string> invited;
    // An empty message is refused before any request is made. Its callback stays silent too:
    // invited holds a single entry at the end, the one from the second call.
    fb.FBInvite("", "title", [&](const std::string& r) { invited.push_back(r); });
    EXPECT_TRUE(logs.HasExact("is NULL"));
    EXPECT_TRUE(sdk.calls().appRequests.empty());

    fb.FBInvite("play with me", "Qoro", [&](const std::string& r) { invited.push_back(r); });
    ASSERT_EQ(sdk.calls().appRequests.size(), 1u);
    EXPECT_EQ(sdk.calls().appRequests[0].message, "play with me");
    EXPECT_EQ(sdk.calls().appRequests[0].title, "Qoro");
    SocialResult r;
    r.rawResult = R"({"request":"9"})";
    sdk.CompleteAppRequest(r);
    EXPECT_EQ(invited, (std::vector<std::string>{r.rawResult}));
    EXPECT_TRUE(logs.HasExact("rawResult: " + r.rawResult));
}

TEST_F(FbSdkTest, ShareLinkNeedsAbsoluteUrlsAndReportsTheOutcome) {
    auto noSuccess = [](const std::string&) {};
    auto noFailure = [](bool, const std::string&) {};
    for (auto [url, picture] :
         {std::pair{"not a url", "https://p/a.png"}, std::pair{"https://x/y", "/relative.png"},
          std::pair{"https://", "https://p/a.png"}, std::pair{"", "https://p/a.png"}})
        EXPECT_THROW(fb.FBShareLink(url, "t", "d", picture, noSuccess, noFailure), std::invalid_argument)
            << url << picture;
    EXPECT_TRUE(sdk.calls().shares.empty());

    std::vector<std::string> outcomes;
    // Starts one share and marks the outcome by the callback that was used, so the list shows both
    // the route and the text it carried.
    auto share = [&] {
        fb.FBShareLink(
            "https://qoro.example/level?id=3", "t", "d", "https://p/a.png",
            [&](const std::string& post) { outcomes.push_back("ok:" + post); },
            [&](bool cancelled, const std::string& e) {
                outcomes.push_back((cancelled ? "cancel:" : "fail:") + e);
            });
    };
    // withoutPost stays at its defaults: a share with no error and no cancellation is a success
    // even when no post id comes back. A cancelled share goes to the failure callback with its
    // flag set and an empty text.
    platform::SocialShareResult withPost, withoutPost, cancelled, failed;
    withPost.postId = "p1";
    cancelled.cancelled = true;
    failed.error = "bad";
    // Each share is completed before the next one starts, which ties every result to its own
    // request.
    for (const auto* r : {&withPost, &withoutPost, &cancelled, &failed}) {
        share();
        sdk.CompleteShare(*r);
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok:p1", "ok:", "cancel:", "fail:bad"}));
    EXPECT_EQ(sdk.calls().shares[0].contentUrl, "https://qoro.example/level?id=3");
    EXPECT_TRUE(logs.HasExact("ShareLink success!"));
    EXPECT_TRUE(logs.HasExact("ShareLink Faild"));
}

TEST_F(FbSdkTest, CheckResultSuccessRefusesAMissingResult) {
    // A null result gives false and an error line that carries the name passed in, so callers can
    // pass on whatever pointer they have.
    EXPECT_FALSE(fb.CheckResultSuccess(nullptr, "Probe"));
    auto line = logs.Find("FbSdk Probe Result is null");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, LogType::Error);
    // A default result has neither an error nor a cancellation, which is what counts as success
    // here.
    SocialResult ok;
    EXPECT_TRUE(fb.CheckResultSuccess(&ok, "Probe"));
}

}  // namespace
