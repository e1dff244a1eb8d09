#include "platform/web/Ping.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/web/Dns.h"
#include "platform/web/TcpSocket.h"

namespace platform {

namespace {

// An accepted or a refused connect is the answer; anything else (an
// unreachable host, a closed probe) never answers.
class TcpConnectProbe : public PingProbe {
public:
    TcpConnectProbe(const std::string& ip, int port, TcpConnectPingBackend::Clock clock) : clock_(std::move(clock)) {
        auto addr = IpAddress::Parse(ip);
        if (!addr) return;
        socket_ = std::make_unique<TcpSocket>(addr->ipv6);
        const auto sent = clock_();
        std::string error;
        if (!socket_->BeginConnect(*addr, port, [this, sent](const std::string& e) { Answered(sent, e); }, error))
            Answered(sent, error);  // a refusal can come back within the call
    }

    bool isDone() override {
        bool done = time_ >= 0;
        if (done) socket_.reset();  // the answer is in: drop the connection
        return done;
    }
    int time() override { return time_; }

private:
    // On the socket's completion thread, as soon as the answer lands.
    void Answered(std::chrono::steady_clock::time_point sent, const std::string& error) {
        if (!error.empty() && error != std::strerror(ECONNREFUSED)) return;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock_() - sent).count();
        time_ = static_cast<int>(ms);
    }

    TcpConnectPingBackend::Clock clock_;
    std::atomic<int> time_{-1};
    // Last: destroyed first, waiting for its completion, which uses the members above.
    std::unique_ptr<TcpSocket> socket_;
};

std::shared_ptr<PingBackend>& BackendSlot() {
    static std::shared_ptr<PingBackend> b = std::make_shared<TcpConnectPingBackend>();
    return b;
}

}  // namespace

std::unique_ptr<PingProbe> TcpConnectPingBackend::Start(const std::string& ip) {
    return std::make_unique<TcpConnectProbe>(ip, port_, clock_);
}

Ping::Ping(std::string ip) : ip_(std::move(ip)) {
    if (auto b = backend()) probe_ = b->Start(ip_);
}

void Ping::SetBackend(std::shared_ptr<PingBackend> backend) { BackendSlot() = std::move(backend); }

std::shared_ptr<PingBackend> Ping::backend() { return BackendSlot(); }

void Ping::ResetBackend() { SetBackend(std::make_shared<TcpConnectPingBackend>()); }

}  // namespace platform
