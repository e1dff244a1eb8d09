/*
 * Sends real requests through the blocking WebClient to a loopback HTTP server and checks what
 * arrives on each side. The fixture's handlers either return fixed content or write back what they
 * received, so the tests can see the request as the server saw it. Failures come back as a kind
 * and a text in the result. The last test adds handlers of its own that block, and uses them to
 * control the order in which requests reach the server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "platform/web/WebClient.h"

namespace {

using namespace std::chrono_literals;

using platform::HttpRequest;
using platform::WebClient;
using platform::WebFailure;

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        srv.server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        srv.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The reply reads type|length|X-One,X-Two|body. A header that was not sent shows as an
            // empty part.
            std::string seen = req.get_header_value("Content-Type") + "|" + req.get_header_value("Content-Length") +
                               "|" + req.get_header_value("X-One") + "," + req.get_header_value("X-Two") + "|" +
                               req.body;
            res.set_content(seen, "text/plain");
        });
        // The server answers a byte range with 206 and the asked part.
        srv.server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("0123456789", "application/octet-stream");
        });
        srv.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    }
    nettest::LoopbackServer srv;
};

TEST_F(WebClientTest, SendsMethodHeadersAndBody) {
    HttpRequest get;
    get.url = srv.Url("/text");
    auto r = WebClient::Send(get);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.response.status, 200);
    EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "hello");
    // The name is given in lower case although the server writes Content-Type: the lookup must
    // ignore case.
    EXPECT_EQ(r.response.Header("content-type"), "text/plain");

    HttpRequest post;
    post.url = srv.Url("/echo");
    post.method = "POST";
    post.headers = {{"X-One", "1"}, {"X-Two", "2"}};
    post.contentType = "application/json";
    post.body = std::vector<uint8_t>{'{', '}'};
    r = WebClient::Send(post);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "application/json|2|1,2|{}");

    // No body and no type: an empty body, and no type made up for it.
    HttpRequest empty;
    empty.url = srv.Url("/echo");
    empty.method = "POST";
    r = WebClient::Send(empty);
    ASSERT_TRUE(r.ok()) << r.error;
    // Reads as: no type, length 0, neither X header, no body.
    EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "|0|,|");
}

TEST_F(WebClientTest, HeadAndRangesForResumedDownloads) {
    HttpRequest head;
    head.url = srv.Url("/file");
    head.method = "HEAD";
    auto r = WebClient::Send(head);
    ASSERT_TRUE(r.ok()) << r.error;
    // The length comes from the reply's header, since a HEAD reply carries no body. A download can
    // learn the full size this way before asking for a part.
    EXPECT_EQ(r.response.contentLength, 10);
    EXPECT_TRUE(r.response.body.empty());

    HttpRequest rest;
    rest.url = srv.Url("/file");
    // Skips bytes 0 to 3 of the ten, which leaves the six in "456789".
    rest.rangeFrom = 4;
    std::string got;
    rest.onBody = [&](int status, std::span<const uint8_t> bytes) {
        EXPECT_EQ(status, 206);
        // Appended and not assigned, because the body may arrive in several calls.
        got.append(bytes.begin(), bytes.end());
        return true;
    };
    r = WebClient::Send(rest);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.response.status, 206);
    EXPECT_EQ(got, "456789");
    EXPECT_TRUE(r.response.body.empty());  // the sink took it
}

TEST_F(WebClientTest, FailuresByKind) {
    // Accepts connections at the TCP level but does not answer, so the request can end only by its
    // own time limit.
    nettest::SilentPort silent;
    struct Case {
        std::string url;
        int timeoutMs;
        WebFailure failure;
    };
    // Only the silent server gets a short limit. The other cases have 5000 ms, so that they end by
    // their own failure and not as a timeout.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/", 5000, WebFailure::ConnectFailure},
        {silent.Url("/never"), 300, WebFailure::Timeout},
        {"ftp://127.0.0.1/x", 5000, WebFailure::Other},
        {"not a url", 5000, WebFailure::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpRequest req;
        req.url = c.url;
        req.timeoutMs = c.timeoutMs;
        auto r = WebClient::Send(req);
        EXPECT_EQ(r.failure, c.failure) << r.error;
        EXPECT_FALSE(r.error.empty());
    }
    // A status of 400 and above is still a reply at this level.
    HttpRequest missing;
    missing.url = srv.Url("/missing");
    auto r = WebClient::Send(missing);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.response.status, 404);
}

TEST_F(WebClientTest, RefusesFieldsThatWouldSplitTheRequest) {
    HttpRequest req;
    req.url = srv.Url("/text");
    // Sent as it stands, the line break would end this header and make "Injected: 1" a header of
    // its own.
    req.headers = {{"X-Evil", "a\r\nInjected: 1"}};
    EXPECT_EQ(WebClient::Send(req).failure, WebFailure::Other);
    req.headers = {{"Bad Name", "v"}};
    EXPECT_EQ(WebClient::Send(req).failure, WebFailure::Other);
    // Cleared so that the method alone is the reason for the next refusal.
    req.headers = {};
    req.method = "GET /x HTTP/1.1\r\n";
    EXPECT_EQ(WebClient::Send(req).failure, WebFailure::Other);
}

TEST_F(WebClientTest, IgnoresProxySettingsOfTheEnvironment) {
    ::setenv("http_proxy", "http://127.0.0.1:1", 1);
    ::setenv("HTTP_PROXY", "http://127.0.0.1:1", 1);
    // The url points at the fixture's server while both variables point at port 1, so a request
    // that followed them would not get the 200 expected below.
    HttpRequest req;
    req.url = srv.Url("/text");
    auto r = WebClient::Send(req);
    ::unsetenv("http_proxy");
    ::unsetenv("HTTP_PROXY");
    // Checked only after the variables are unset: a failed ASSERT returns at once and would leave
    // them set for later tests.
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.response.status, 200);
}

TEST_F(WebClientTest, ConnectionLimitHoldsPerServer) {
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, released = false;
    std::atomic<bool> queuedAfterRelease{false};
    srv.server.Get("/hold", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock<std::mutex> g(m);
        holding = true;
        cv.notify_all();
        // The ten-second bound lets the handler finish even if the test fails before releasing it.
        cv.wait_for(g, 10s, [&] { return released; });
        res.set_content("held", "text/plain");
    });
    srv.server.Get("/queued", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> g(m);
        // Records whether /hold had been released by the time this request reached the server. A
        // second connection opened beside the held one could arrive earlier and record false.
        queuedAfterRelease = released;
        res.set_content("queued", "text/plain");
    });
    nettest::LoopbackServer other;
    other.server.Get("/free", [](const httplib::Request&, httplib::Response& res) { res.set_content("free", "text/plain"); });

    auto send = [](std::string url) {
        HttpRequest req;
        req.url = std::move(url);
        req.connectionLimit = 1;
        return WebClient::Send(req);
    };
    // The async policy gives the request its own thread. A deferred one would start only at get(),
    // and the wait below would run out.
    auto held = std::async(std::launch::async, send, srv.Url("/hold"));
    {
        std::unique_lock<std::mutex> g(m);
        // Goes on only when /hold is inside its handler, so the one allowed connection is in use
        // before /queued starts.
        ASSERT_TRUE(cv.wait_for(g, 10s, [&] { return holding; }));
    }
    auto queued = std::async(std::launch::async, send, srv.Url("/queued"));
    // Another server is not held up by the first one's limit.
    EXPECT_EQ(send(other.Url("/free")).response.status, 200);
    {
        std::lock_guard<std::mutex> g(m);
        released = true;
    }
    cv.notify_all();
    EXPECT_EQ(held.get().response.status, 200);
    EXPECT_EQ(queued.get().response.status, 200);
    // Read after both get() calls, when the /queued handler has stored its value.
    EXPECT_TRUE(queuedAfterRelease);
}

}  // namespace
