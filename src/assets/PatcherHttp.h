#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

// The HTTP exchanges of the zip patcher, blocking on its worker thread; the
// default goes through the platform's web client, tests install fakes.
class PatcherHttp {
  public:
    struct Result {
        bool ok = false;  // a reply came (whatever its status)
        int status = 0;
        std::string error;
    };
    // Takes the reply body piece by piece; answering false stops the exchange.
    using BodySink = std::function<bool(int status, std::span<const uint8_t> bytes)>;

    virtual ~PatcherHttp() = default;
    // The file's length, or -1 when unknown; `error` tells why when the exchange failed.
    virtual int64_t Head(const std::string& url, int timeoutMs, std::string& error) = 0;
    // A GET, for the bytes from `offset` on when it is above 0.
    virtual Result Get(const std::string& url, int64_t offset, int timeoutMs, const BodySink& body) = 0;

    // The platform's web client, without a proxy.
    static std::shared_ptr<PatcherHttp> Default();
};
