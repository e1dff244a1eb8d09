#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace platform {

// Process-wide limits and trust of both HTTP clients, read when a request
// starts; set them at start-up or between requests, from any thread.
class WebSettings {
public:
    // The largest reply body kept in memory; a longer one fails the request.
    static constexpr int64_t kDefaultMaxBodyBytes = int64_t{64} << 20;
    // The largest reply body streamed to a sink (a download to file); 0 for no limit.
    static constexpr int64_t kDefaultMaxStreamedBytes = 0;
    // How long making the connection (and the TLS handshake) may take.
    static constexpr int kDefaultConnectTimeoutMs = 30000;
    // The longest time a transfer may move less than a byte a second.
    static constexpr int kDefaultStallTimeoutMs = 60000;
    // The longest a frame-driven request without a time-out of its own may take.
    static constexpr int kDefaultRequestTimeoutMs = 100000;

    static int64_t MaxBodyBytes() { return maxBodyBytes_.load(); }
    static void SetMaxBodyBytes(int64_t bytes) { maxBodyBytes_.store(bytes > 0 ? bytes : kDefaultMaxBodyBytes); }
    static int64_t MaxStreamedBytes() { return maxStreamedBytes_.load(); }
    static void SetMaxStreamedBytes(int64_t bytes) { maxStreamedBytes_.store(bytes > 0 ? bytes : 0); }
    static int ConnectTimeoutMs() { return connectTimeoutMs_.load(); }
    static void SetConnectTimeoutMs(int ms) { connectTimeoutMs_.store(ms > 0 ? ms : kDefaultConnectTimeoutMs); }
    static int StallTimeoutMs() { return stallTimeoutMs_.load(); }
    static void SetStallTimeoutMs(int ms) { stallTimeoutMs_.store(ms > 0 ? ms : kDefaultStallTimeoutMs); }
    static int RequestTimeoutMs() { return requestTimeoutMs_.load(); }
    static void SetRequestTimeoutMs(int ms) { requestTimeoutMs_.store(ms > 0 ? ms : kDefaultRequestTimeoutMs); }

    // A PEM file of the certificate authorities HTTPS servers are checked
    // against, instead of the system's; empty for the system's.
    static std::string CaFile();
    static void SetCaFile(std::string path);

    // Every setting back to its default (tests).
    static void ResetForTests();

private:
    static inline std::atomic<int64_t> maxBodyBytes_{kDefaultMaxBodyBytes};
    static inline std::atomic<int64_t> maxStreamedBytes_{kDefaultMaxStreamedBytes};
    static inline std::atomic<int> connectTimeoutMs_{kDefaultConnectTimeoutMs};
    static inline std::atomic<int> stallTimeoutMs_{kDefaultStallTimeoutMs};
    static inline std::atomic<int> requestTimeoutMs_{kDefaultRequestTimeoutMs};
};

}  // namespace platform
