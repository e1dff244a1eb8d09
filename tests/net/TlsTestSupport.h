/*
 * Creates a self-signed certificate on disk and runs an HTTPS server with it, so that certificate
 * checks can be tested without an outside authority. The server object writes its certificate
 * first, loads both files, binds a port and then listens on its own thread until destruction. Its
 * `server` field is public so that tests can add their handlers.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace nettest {

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
struct TestCertificate {
    std::string certFile, keyFile;

    TestCertificate(const std::string& folder, const std::string& name) {
        certFile = folder + "/" + name + ".crt";
        keyFile = folder + "/" + name + ".key";
        Write(name);
    }

private:
    // Separate from the constructor because the ASSERT macros return from the function, which a
    // constructor does not allow. A failed check ends only Write, so the object still comes into
    // being.
    void Write(const std::string& name) {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        ASSERT_TRUE(key && cert);
        // The field counts from zero: 2 stands for X.509 version 3, the version that has
        // extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* subject = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
        // Issuer and subject are the same name, as a self-signed certificate needs.
        X509_set_issuer_name(cert.get(), subject);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
        // CA:TRUE lets the certificate act as its own authority once it is in a CA file. The
        // address is the only alternative name, so a request to "localhost" does not match it.
        for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                  std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ASSERT_NE(ext, nullptr);
            X509_add_ext(cert.get(), ext, -1);
            // X509_add_ext stores a copy, so this one still has to be freed.
            X509_EXTENSION_free(ext);
        }
        // Signed last, because the signature covers every field set above.
        ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
        // Both files are closed, and so flushed, when Write returns, before the server opens them.
        std::unique_ptr<FILE, decltype(&std::fclose)> k(std::fopen(keyFile.c_str(), "wb"), std::fclose);
        std::unique_ptr<FILE, decltype(&std::fclose)> c(std::fopen(certFile.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(k && c);
        ASSERT_EQ(PEM_write_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
        ASSERT_EQ(PEM_write_X509(c.get(), cert.get()), 1);
    }
};

// An HTTPS server on 127.0.0.1 at an ephemeral port with its own certificate
// for that address (trust it through WebSettings' CA file), serving on its
// own thread.
class LoopbackTlsServer {
public:
    explicit LoopbackTlsServer(const std::string& folder)
        : cert(folder, "server"), server(cert.certFile.c_str(), cert.keyFile.c_str()) {
        // One request a connection: stopping never waits for an idle kept-alive one.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts means the port is already known when the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    ~LoopbackTlsServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port) + path;
    }

    TestCertificate cert;
    httplib::SSLServer server;
    int port = 0;

private:
    std::thread thread;
};

}  // namespace nettest
