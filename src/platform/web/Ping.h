#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One probe of an address, polled by its owner.
class PingProbe {
public:
    virtual ~PingProbe() = default;
    virtual bool isDone() = 0;
    // Round-trip time in milliseconds once done, -1 before.
    virtual int time() = 0;
};

// Makes the probes; replaced by a test or a host that has a real ping.
class PingBackend {
public:
    virtual ~PingBackend() = default;
    virtual std::unique_ptr<PingProbe> Start(const std::string& ip) = 0;
};

// The default backend: a raw ping needs privileges a game never has, so the
// probe opens a TCP connection to `port` of the address and counts any answer,
// an accepted or a refused connection alike, as the reply. Text that is no
// numeric address never answers. The answer is awaited on the socket's own
// thread, so the time is the round trip, not the owner's polling period.
class TcpConnectPingBackend : public PingBackend {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    explicit TcpConnectPingBackend(int port = 80, Clock clock = std::chrono::steady_clock::now)
        : port_(port), clock_(std::move(clock)) {}
    std::unique_ptr<PingProbe> Start(const std::string& ip) override;

private:
    int port_;
    Clock clock_;
};

// The engine's ping: starts probing at construction; poll `isDone()`. Main thread only.
class Ping {
public:
    explicit Ping(std::string ip);
    const std::string& ip() const { return ip_; }
    bool isDone() { return probe_ && probe_->isDone(); }
    int time() { return probe_ ? probe_->time() : -1; }

    static void SetBackend(std::shared_ptr<PingBackend> backend);
    static std::shared_ptr<PingBackend> backend();
    // Back to the TCP connect probe on port 80.
    static void ResetBackend();

private:
    std::string ip_;
    std::unique_ptr<PingProbe> probe_;
};

}  // namespace platform
