#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "NetTestSupport.h"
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
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
    });
    server.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        size_t total = std::stoul(req.matches[1]);
        res.set_chunked_content_provider("application/octet-stream",
                                         [total](size_t offset, httplib::DataSink& sink) {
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
        int64_t memoryLimit, streamLimit, requestLimit;
        WebFailure failure;
        size_t received;
    };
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
            EXPECT_LE(c.sink ? streamed : r.response.body.size(), c.received);
        } else {
            EXPECT_EQ(c.sink ? streamed : r.response.body.size(), c.received);
        }
    }
}

TEST_F(WebLimitsTest, FrameDrivenRequestLimitsReplyBodies) {
    WebSettings::SetMaxBodyBytes(64);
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
    std::optional<std::string> error;
    auto wrap = HttpClient::CreateGet(
        srv.Url("/sized/100"), 0,
        [&](const std::string& t) { ADD_FAILURE() << "succeeded with " << t.size(); },
        [&](const std::string& e) { error = e; });
    wrap->SetRetryTimes(0);
    wrap->Execute();
    ASSERT_TRUE(nettest::RunFramesUntil(engine, [&] { return error.has_value(); }));
    EXPECT_NE(error->find("larger than the limit"), std::string::npos) << *error;
    HttpClient::ResetInstanceForTests();
}

TEST_F(WebLimitsTest, FrameDrivenRequestWithoutTimeoutEndsOnAStall) {
    // Takes the connection and never answers.
    nettest::SilentPort silent;
    WebSettings::SetStallTimeoutMs(1000);
    auto req = RunFrameRequest(silent.Url("/never"));
    EXPECT_EQ(req->timeout(), 0);
    EXPECT_EQ(req->result(), WebRequest::Result::ConnectionError);
    EXPECT_FALSE(req->error().empty());
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
struct TestCertificate {
    std::string certFile, keyFile;

    TestCertificate(const std::string& folder, const std::string& name) {
        certFile = folder + "/" + name + ".crt";
        keyFile = folder + "/" + name + ".key";
        Write(name);
    }

private:
    void Write(const std::string& name) {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        ASSERT_TRUE(key && cert);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* subject = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
        X509_set_issuer_name(cert.get(), subject);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ASSERT_NE(ext, nullptr);
            X509_add_ext(cert.get(), ext, -1);
            X509_EXTENSION_free(ext);
        }
        ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
        std::unique_ptr<FILE, decltype(&std::fclose)> k(std::fopen(keyFile.c_str(), "wb"), std::fclose);
        std::unique_ptr<FILE, decltype(&std::fclose)> c(std::fopen(certFile.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(k && c);
        ASSERT_EQ(PEM_write_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
        ASSERT_EQ(PEM_write_X509(c.get(), cert.get()), 1);
    }
};

class WebTrustTest : public ::testing::Test {
protected:
    WebTrustTest()
        : server(dir.path.string(), "server"),
          other(dir.path.string(), "other"),
          tls(server.certFile.c_str(), server.keyFile.c_str()) {}

    void SetUp() override {
        WebSettings::ResetForTests();
        ASSERT_TRUE(tls.is_valid());
        tls.set_keep_alive_max_count(1);  // stopping never waits for an idle connection
        tls.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        port = tls.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { tls.listen_after_bind(); });
        auto until = std::chrono::steady_clock::now() + 10s;
        while (!tls.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    void TearDown() override {
        tls.stop();
        if (thread.joinable()) thread.join();
        WebSettings::ResetForTests();
    }
    std::string Url(const std::string& host) const {
        return "https://" + host + ":" + std::to_string(port) + "/hello";
    }

    nettest::TempDir dir;
    TestCertificate server, other;
    httplib::SSLServer tls;
    int port = 0;
    std::thread thread;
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
        {"trusted through the CA file", server.certFile, "127.0.0.1", true},
        {"trusted, but not for that name", server.certFile, "localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebSettings::SetCaFile(c.caFile);

        HttpRequest blocking;
        blocking.url = Url(c.host);
        auto r = WebClient::Send(blocking);
        if (c.trusted) {
            ASSERT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(std::string(r.response.body.begin(), r.response.body.end()), "hello");
        } else {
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

}  // namespace
