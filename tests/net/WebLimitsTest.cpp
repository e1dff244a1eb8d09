/*
 * Runs the blocking WebClient and the frame-driven WebRequest against loopback servers and checks
 * that both obey the limits and the trust set in WebSettings. Those settings are shared by the
 * whole process, so the fixtures reset them around each test, and a test sets its values before it
 * sends. Blocking requests return their result directly; the frame-driven ones make progress only
 * while the test runs engine frames. One test also goes through the game's HttpClient to see the
 * failure reach its error callback.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "NetTestSupport.h"
#include "TlsTestSupport.h"
#include "net/HttpClient.h"
#include "platform/engine/GameObject.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSettings.h"

// The real HTTP clients against loopback servers: reply size limits, stall
// limits and certificate checks.
namespace {

using namespace std::chrono_literals;

using platform::HttpRequest;
using platform::WebClient;
using platform::WebFailure;
using platform::WebRequest;
using platform::WebSettings;

// Serves "/sized/<n>" with a Content-Length and "/chunked/<n>" without one.
void ServeBodies(httplib::Server& server) {
    server.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        // set_content knows the whole body, so the reply announces its length and a client can
        // refuse it before reading any of it.
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        size_t total = std::stoul(req.matches[1]);
        res.set_chunked_content_provider("application/octet-stream",
                                         [total](size_t offset, httplib::DataSink& sink) {
                                             // Called again and again with the number of bytes
                                             // sent so far. For a total of 100 it writes six
                                             // pieces of 16, then 4 at offset 96, and finishes in
                                             // that same call because 96 + 16 reaches the total. A
                                             // total of 0 writes nothing and just finishes.
                                             if (offset < total) {
                                                 std::string piece(std::min<size_t>(16, total - offset), 'x');
                                                 sink.write(piece.data(), piece.size());
                                             }
                                             if (offset + 16 >= total) sink.done();
                                             return true;
                                         });
    });
}

class WebLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebSettings::ResetForTests();
        ServeBodies(srv.server);
    }
    void TearDown() override { WebSettings::ResetForTests(); }

    // A frame-driven request run to its end.
    std::unique_ptr<WebRequest> RunFrameRequest(const std::string& url) {
        auto req = std::make_unique<WebRequest>(url, "GET");
        req->SendWebRequest();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // After 20 seconds the request is returned even if it is not done, and the caller's checks
        // then fail.
        EXPECT_TRUE(nettest::RunFramesUntil(
            engine, [&] { return req->isDone(); }, 20s));
        return req;
    }

    platform::Engine engine;
    nettest::LoopbackServer srv;
};

TEST_F(WebLimitsTest, BlockingClientLimitsReplyBodies) {
    struct Case {
        const char* what;
        std::string path;
        bool sink;
        // The first two go into WebSettings, the third into the request. A requestLimit of 0
        // leaves the setting in charge, and a streamLimit of 0 lets the 100 streamed bytes
        // through.
        int64_t memoryLimit, streamLimit, requestLimit;
        WebFailure failure;
        // The exact number of bytes on success, but only an upper bound when the limit is
        // exceeded.
        size_t received;
    };
    // The limit itself is still allowed: 64 bytes pass a limit of 64. A request limit of 200
    // replaces the setting of 64, so 100 bytes pass. With a sink the memory limit of 64 does not
    // count, but a stream limit of 64 stops the same reply.
    const Case cases[] = {
        {"announced length over the limit", "/sized/100", false, 64, 0, 0,
         WebFailure::MessageLengthLimitExceeded, 0},
        {"unannounced length over the limit", "/chunked/100", false, 64, 0, 0,
         WebFailure::MessageLengthLimitExceeded, 0},
        {"exactly the limit", "/sized/64", false, 64, 0, 0, WebFailure::None, 64},
        {"the request's own limit first", "/chunked/100", false, 64, 0, 200, WebFailure::None, 100},
        {"a sink is not held to the memory limit", "/chunked/100", true, 64, 0, 0, WebFailure::None, 100},
        {"a sink has its own limit", "/chunked/100", true, 1000, 64, 0,
         WebFailure::MessageLengthLimitExceeded, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both limits are set anew for each case, so none carries over from the case before.
        WebSettings::SetMaxBodyBytes(c.memoryLimit);
        WebSettings::SetMaxStreamedBytes(c.streamLimit);
        HttpRequest req;
        req.url = srv.Url(c.path);
        req.maxBodyBytes = c.requestLimit;
        size_t streamed = 0;
        if (c.sink)
            req.onBody = [&](int, std::span<const uint8_t> bytes) {
                streamed += bytes.size();
                return true;
            };
        auto r = WebClient::Send(req);
        EXPECT_EQ(r.failure, c.failure) << r.error;
        if (c.failure == WebFailure::MessageLengthLimitExceeded) {
            EXPECT_NE(r.error.find("larger than the limit"), std::string::npos) << r.error;
            // How much a sink got before the stop depends on how the pieces arrived, so only the
            // ceiling is checked. For a reply kept in memory the ceiling is 0: no part of a
            // refused body may be left in the response.
            EXPECT_LE(c.sink ? streamed : r.response.body.size(), c.received);
        } else {
            EXPECT_EQ(c.sink ? streamed : r.response.body.size(), c.received);
        }
    }
}

TEST_F(WebLimitsTest, FrameDrivenRequestLimitsReplyBodies) {
    WebSettings::SetMaxBodyBytes(64);
    // One reply is refused by its announced length, the other only while it is being read; both
    // must end with the same error text and no data.
    for (const char* path : {"/sized/100", "/chunked/100"}) {
        SCOPED_TRACE(path);
        auto req = RunFrameRequest(srv.Url(path));
        EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(req->error(), "reply body larger than the limit of 64 bytes");
        EXPECT_TRUE(req->data().empty());
    }
    auto fits = RunFrameRequest(srv.Url("/sized/64"));
    EXPECT_EQ(fits->result(), WebRequest::Result::Success) << fits->error();
    EXPECT_EQ(fits->data().size(), 64u);

    // The game's own requests report it as a failure.
    HttpClient::ResetInstanceForTests();
    auto* host = platform::GameObject::Create("HttpClient");
    host->AddComponent<HttpClient>();
    // Empty until the callback runs, which tells "not called yet" apart from an error with no
    // text.
    std::optional<std::string> error;
    auto wrap = HttpClient::CreateGet(
        srv.Url("/sized/100"), 0,
        [&](const std::string& t) { ADD_FAILURE() << "succeeded with " << t.size(); },
        [&](const std::string& e) { error = e; });
    // Without retries the first failure is the one reported.
    wrap->SetRetryTimes(0);
    wrap->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return error.has_value(); }));
    EXPECT_NE(error->find("larger than the limit"), std::string::npos) << *error;
    HttpClient::ResetInstanceForTests();
}

TEST_F(WebLimitsTest, FrameDrivenRequestWithoutTimeoutEndsOnAStall) {
    // Takes the connection and never answers.
    nettest::SilentPort silent;
    // The request has no timeout of its own, as the check of timeout() confirms, so this limit has
    // to end it, well within the 20 seconds RunFrameRequest allows.
    WebSettings::SetStallTimeoutMs(1000);
    auto req = RunFrameRequest(silent.Url("/never"));
    EXPECT_EQ(req->timeout(), 0);
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(req->error().empty());
}

class WebTrustTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the folder must exist before the two
    // certificates are written into it. The names "other" and "server" keep their files apart.
    WebTrustTest() : other(dir.path.string(), "other"), tls(dir.path.string()) {}

    void SetUp() override {
        WebSettings::ResetForTests();
        // Fails when the certificate or key could not be loaded, and so stops the test here
        // instead of at a confusing connection error later.
        ASSERT_TRUE(tls.server.is_valid());
        tls.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
    }
    void TearDown() override { WebSettings::ResetForTests(); }
    std::string Url(const std::string& host) const { return tls.Url("/hello", host); }

    nettest::TempDir dir;
    nettest::TestCertificate other;
    nettest::LoopbackTlsServer tls;
    platform::Engine engine;
};

TEST_F(WebTrustTest, HttpsNeedsATrustedCertificateForTheName) {
    struct Case {
        const char* what;
        std::string caFile;
        std::string host;
        bool trusted;
    };
    const Case cases[] = {
        {"the system's authorities do not know it", "", "127.0.0.1", false},
        {"another certificate is trusted", other.certFile, "127.0.0.1", false},
        {"trusted through the CA file", tls.cert.certFile, "127.0.0.1", true},
        {"trusted, but not for that name", tls.cert.certFile, "localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before either client sends, as both take the CA file from the settings.
        WebSettings::SetCaFile(c.caFile);

        HttpRequest blocking;
        blocking.url = Url(c.host);
        auto r = WebClient::Send(blocking);
        if (c.trusted) {
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "hello");
        } else {
            // The blocking client has a failure kind of its own for trust; the frame-driven one
            // below reports it as a ConnectionError.
            EXPECT_EQ(r.failure, WebFailure::TrustFailure) << r.error;
        }

        WebRequest frame(Url(c.host), "GET");
        frame.SendWebRequest();
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return frame.isDone(); }));
        if (c.trusted) {
            EXPECT_EQ(frame.result(), WebRequest::Result::Success) << frame.error();
            EXPECT_EQ(frame.text(), "hello");
        } else {
            EXPECT_EQ(frame.result(), WebRequest::Result::ConnectionError);
            EXPECT_TRUE(frame.data().empty());
        }
    }
}

TEST_F(WebTrustTest, RedirectsNeverLeaveHttpsForHttp) {
    // Makes the https hops themselves succeed, so that a refusal can come only from the redirect.
    WebSettings::SetCaFile(tls.cert.certFile);
    nettest::LoopbackServer plain;
    // Atomic because the server's thread counts while the test's thread resets and reads.
    std::atomic<int> plainHits{0};
    plain.server.Get("/plain", [&](const httplib::Request&, httplib::Response& res) {
        ++plainHits;
        res.set_content("in the clear", "text/plain");
    });
    plain.server.Get("/up", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(tls.Url("/down"));
    });
    tls.server.Get("/down", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(plain.Url("/plain"));
    });
    tls.server.Get("/again", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(tls.Url("/hello"));
    });

    struct Case {
        const char* what;
        std::string url;
        bool refused;
        // Straight from https the request in the clear never goes out; after
        // a hop from http it does, but its reply is not taken.
        int plainHits;
    };
    // The count covers both clients. Starting at /up, each goes from http to https and back to
    // /plain, which makes 2; starting at /down, neither may reach /plain.
    const Case cases[] = {
        {"from https to http", tls.Url("/down"), true, 0},
        {"back to http after https", plain.Url("/up"), true, 2},
        {"from https to https", tls.Url("/again"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before the requests, so the count belongs to this case alone.
        plainHits = 0;
        HttpRequest blocking;
        blocking.url = c.url;
        auto r = WebClient::Send(blocking);
        WebRequest frame(c.url, "GET");
        frame.SendWebRequest();
        ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return frame.isDone(); }));
        if (!c.refused) {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "hello");
            EXPECT_EQ(frame.text(), "hello") << frame.error();
            continue;
        }
        EXPECT_EQ(r.failure, WebFailure::TrustFailure) << r.error;
        // A certificate failure has the same kind, so the text is what shows that the redirect was
        // refused.
        EXPECT_EQ(r.error, "refused a redirect from https to a url that is not https");
        EXPECT_TRUE(r.response.body.empty());
        EXPECT_EQ(frame.result(), WebRequest::Result::ConnectionError);
        EXPECT_EQ(frame.error(), r.error);
        EXPECT_TRUE(frame.data().empty());
        // Read when both requests have ended, so no hit of this case can still be on its way.
        EXPECT_EQ(plainHits, c.plainHits);
    }
}

}  // namespace
