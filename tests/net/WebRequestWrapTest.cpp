/*
 * Drives the GET and POST wraps of HttpClient against a loopback server and checks reports,
 * retries, headers, time-outs and the cases that end without a report. The engine runs on a
 * stepped clock of 0.05 s a frame, so a retry pause of three seconds is some 60 frames instead of
 * a real wait, while the sockets still need real time. The wraps depend on the HttpClient
 * component that SetUp puts on clientObject, and tests switch that object off or destroy it to see
 * what becomes of a request. Most tests start a wrap made by Get, step until calls rises, then
 * read text or error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "net/HttpClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/web/WebRequest.h"

namespace {

using namespace std::chrono_literals;

class WebRequestWrapTest : public ::testing::Test {
protected:
    WebRequestWrapTest() : engine(std::make_unique<platform::SteppedClock>(0.05)) {}

    void SetUp() override {
        HttpClient::ResetInstanceForTests();
        clientObject = platform::GameObject::Create("HttpClient");
        clientObject->AddComponent<HttpClient>();
        srv.server.Post("/msg", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("meta-msgid", "42");
            res.set_content(std::string("\x01\x02\x03", 3), "application/octet-stream");
        });
        srv.server.Post("/nomsg", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ab", "application/octet-stream");
        });
        srv.server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        // "/fail" answers 500, "/fail/<status>" that status.
        srv.server.Get(R"(/fail(?:/(\d+))?)", [this](const httplib::Request& req, httplib::Response& res) {
            // Counts attempts as the server sees them. The handler runs on a server thread while
            // the test reads the number, hence the atomic.
            ++failHits;
            res.status = req.matches[1].matched ? std::stoi(req.matches[1]) : 500;
        });
        srv.server.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            // Answers with three fields: whether X-Empty was present as 0 or 1, the value of
            // X-Dup, and how many times X-Dup was sent.
            res.set_content(std::to_string(req.has_header("X-Empty")) + "|" + req.get_header_value("X-Dup") + "|" +
                                std::to_string(req.get_header_value_count("X-Dup")),
                            "text/plain");
        });
    }
    void TearDown() override { HttpClient::ResetInstanceForTests(); }

    // A GET whose outcome lands in `text` or `error`.
    std::shared_ptr<VarnoWebRequestWrap> Get(const std::string& url, int timeout = 0) {
        // Both callbacks raise calls, so waiting for calls > 0 ends on success and failure alike,
        // and a second report of either kind shows as 2.
        return HttpClient::CreateGet(
            url, timeout, [this](const std::string& t) { ++calls, text = t; },
            [this](const std::string& e) { ++calls, error = e; });
    }

    platform::Engine engine;
    nettest::LoopbackServer srv;
    platform::GameObject* clientObject = nullptr;
    std::atomic<int> failHits{0};
    int calls = 0;
    std::optional<std::string> text, error;
};

TEST_F(WebRequestWrapTest, PostReportsMessageIdAndBody) {
    struct Case {
        std::string path;
        std::optional<std::string> msgId;
        std::vector<uint8_t> body;
    };
    const Case cases[] = {
        {"/msg", "42", {1, 2, 3}},
        {"/nomsg", std::nullopt, {'a', 'b'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        int succeeded = 0;
        // A starting value no reply sends, so a callback that passes on a missing message id as
        // nullopt can be told from one that left id untouched.
        std::optional<std::string> id = "unset";
        std::vector<uint8_t> body;
        auto wrap = HttpClient::CreatePost(
            srv.Url(c.path), {9}, 5,
            [&](const std::optional<std::string>& msgId, const std::vector<uint8_t>& b) {
                ++succeeded;
                id = msgId;
                body = b;
            },
            [&](const std::string& e) { ADD_FAILURE() << e; });
        EXPECT_EQ(wrap->timeout(), 5);
        wrap->Execute();
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return succeeded > 0; }));
        // Five further frames give a repeated report the chance to show up in the count below.
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_EQ(succeeded, 1);
        EXPECT_EQ(id, c.msgId);
        EXPECT_EQ(body, c.body);
    }

    Get(srv.Url("/text"))->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return calls > 0; }));
    EXPECT_EQ(text, "hello");
}

TEST_F(WebRequestWrapTest, RetriesTwiceThreeSecondsApartThenFailsOnce) {
    // A client error fails like a server error: neither is a reply to hand on.
    for (int status : {500, 400}) {
        SCOPED_TRACE(status);
        // Both statuses run on one fixture, so what the previous round left must be cleared, or
        // the wait below would end at once.
        failHits = 0;
        calls = 0;
        text.reset();
        error.reset();
        const std::string url = srv.Url("/fail/" + std::to_string(status));
        auto wrap = Get(url);
        wrap->Execute();
        // The game time between an attempt ending and the next starting.
        std::vector<float> pauses;
        float endedAt = -1;
        // The condition also samples the run frame by frame. endedAt is -1 while no finished
        // attempt is waiting for a successor; the first idle frame stores the time, and the first
        // busy frame after it records the difference. The last attempt has no successor, so three
        // attempts give two pauses.
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] {
            bool inFlight = platform::WebRequest::InFlightCount() > 0;
            if (!inFlight && endedAt < 0) endedAt = platform::Time::time();
            if (inFlight && endedAt >= 0) {
                pauses.push_back(platform::Time::time() - endedAt);
                endedAt = -1;
            }
            return calls > 0;
        }));
        for (int i = 0; i < 5; ++i) engine.Step();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(error.has_value());
        EXPECT_FALSE(text.has_value());
        EXPECT_EQ(failHits, 3);
        // The number of retries left, counted down from 2.
        EXPECT_EQ(wrap->retryTimes(), 0);
        ASSERT_EQ(pauses.size(), 2u);
        for (float p : pauses) {
            // The lower bound forgives float rounding only. The upper one allows a frame of 0.05 s
            // besides, since the end of a pause is noticed on a frame.
            EXPECT_GE(p, 3.0f - 0.001f);
            EXPECT_LE(p, 3.0f + 0.06f);
        }

        calls = 0;
        auto once = Get(url);
        // No retry this time: one more hit on top of the three makes four.
        once->SetRetryTimes(0);
        once->Execute();
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return calls > 0; }));
        EXPECT_EQ(failHits, 4);
    }
}

TEST_F(WebRequestWrapTest, GameTimeScaleHoldsTheRetryPause) {
    auto wrap = Get(srv.Url("/fail"));
    wrap->SetRetryTimes(1);
    wrap->Execute();
    // Both conditions are needed to be inside the pause: the server raises failHits before the
    // client has taken in the reply, so the request can still be in flight then.
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return failHits == 1 && platform::WebRequest::InFlightCount() == 0; }));
    platform::Time::set_timeScale(0);
    for (int i = 0; i < 200; ++i) engine.Step();  // 10 s of real time, none of game time
    EXPECT_EQ(platform::WebRequest::InFlightCount(), 0);
    // With the game clock moving again the rest of the pause runs out, and the single retry brings
    // failHits to 2 before the failure is reported.
    platform::Time::set_timeScale(1);
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return calls > 0; }));
    EXPECT_EQ(failHits, 2);
}

TEST_F(WebRequestWrapTest, StopInThePauseEndsWithoutReport) {
    auto wrap = Get(srv.Url("/fail"));
    wrap->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return failHits == 1 && platform::WebRequest::InFlightCount() == 0; }));
    // Ends the wrap between two attempts, with nothing on the wire to abort; the retry that was
    // due must not start.
    wrap->Stop();
    for (int i = 0; i < 100; ++i) {  // 5 s of game time: past the pause
        engine.Step();
        ASSERT_EQ(platform::WebRequest::InFlightCount(), 0);
    }
    EXPECT_EQ(calls, 0);
    // Still 2: a failed attempt does not use up a retry by itself.
    EXPECT_EQ(wrap->retryTimes(), 2);
}

TEST_F(WebRequestWrapTest, HeadersWithoutValueAreLeftOutAndNamesSetOnce) {
    auto wrap = Get(srv.Url("/headers"));
    wrap->SetHead("X-Empty", "");
    wrap->SetHeads({"X-Dup", "X-Dup"}, {"1", "2"});
    wrap->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return calls > 0; }));
    // X-Empty was not sent, and X-Dup went out once with its later value, so setting a name again
    // replaces the earlier value.
    EXPECT_EQ(text, "0|2|1");

    // A line break inside a value would end the field and begin another one, so the call throws at
    // once. The second call throws because two names come with one value.
    EXPECT_THROW(wrap->SetHead("X-Bad", "a\r\nX-Injected: 1"), std::invalid_argument);
    EXPECT_THROW(wrap->SetHeads({"A", "B"}, {"1"}), std::invalid_argument);
}

TEST_F(WebRequestWrapTest, InactiveHostNeitherSendsNorReports) {
    // On an inactive object Execute sends nothing and calls neither callback, so a caller that
    // waits for a report would wait in vain.
    clientObject->SetActive(false);
    auto wrap = Get(srv.Url("/text"));
    wrap->Execute();
    EXPECT_EQ(platform::WebRequest::InFlightCount(), 0);
    for (int i = 0; i < 20; ++i) engine.Step();
    EXPECT_EQ(calls, 0);

    // Built directly instead of through CreateGet or CreatePost, the wrap has no method to send
    // with, and Execute throws.
    auto noMethod = std::make_shared<VarnoWebRequestWrap>(HttpClient::Instance());
    EXPECT_THROW(noMethod->Execute(), std::logic_error);
}

TEST_F(WebRequestWrapTest, TimeOutCountsWholeSeconds) {
    nettest::SilentPort silent;
    auto wrap = Get(silent.Url("/x"), 1);
    wrap->SetRetryTimes(0);
    // Real time is measured here, since the engine's clock is stepped. The bound of 900 ms leaves
    // slack below the limit of one second, yet would catch a 1 read as milliseconds.
    auto start = std::chrono::steady_clock::now();
    wrap->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return calls > 0; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
    EXPECT_TRUE(error.has_value());
}

TEST_F(WebRequestWrapTest, ClientEndingDropsRequestsInFlight) {
    nettest::SilentPort silent;
    // The port gives no reply, so the request stays in flight until its client goes.
    Get(silent.Url("/x"))->Execute();
    EXPECT_EQ(platform::WebRequest::InFlightCount(), 1);
    platform::Destroy(clientObject);
    engine.Step();
    EXPECT_EQ(platform::WebRequest::InFlightCount(), 0);
    for (int i = 0; i < 20; ++i) engine.Step();
    EXPECT_EQ(calls, 0);
}

}  // namespace
