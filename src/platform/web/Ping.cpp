#include "platform/web/Ping.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/web/Dns.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

class TcpConnectProbe : public PingProbe {
public:
    TcpConnectProbe(const std::string& ip, int port) : start_(Clock::now()) {
        auto addr = IpAddress::Parse(ip);
        if (!addr) return;
        if (addr->ipv6) reinterpret_cast<sockaddr_in6*>(&addr->storage)->sin6_port = htons(static_cast<uint16_t>(port));
        else reinterpret_cast<sockaddr_in*>(&addr->storage)->sin_port = htons(static_cast<uint16_t>(port));
        fd_ = ::socket(addr->storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) return;
        int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr->storage), addr->length);
        if (rc == 0 || errno == ECONNREFUSED) Answer();
        else if (errno != EINPROGRESS) Close();
    }
    ~TcpConnectProbe() override { Close(); }

    bool isDone() override {
        if (time_ < 0 && fd_ >= 0) {
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 0) > 0) {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
                if (err == 0 || err == ECONNREFUSED) Answer();
                else Close();  // unreachable: no answer will come
            }
        }
        return time_ >= 0;
    }
    int time() override { return time_; }

private:
    void Answer() {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
        time_ = static_cast<int>(ms);
        Close();
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    Clock::time_point start_;
    int fd_ = -1;
    int time_ = -1;
};

std::shared_ptr<PingBackend>& BackendSlot() {
    static std::shared_ptr<PingBackend> b = std::make_shared<TcpConnectPingBackend>();
    return b;
}

}  // namespace

std::unique_ptr<PingProbe> TcpConnectPingBackend::Start(const std::string& ip) {
    return std::make_unique<TcpConnectProbe>(ip, port_);
}

Ping::Ping(std::string ip) : ip_(std::move(ip)) {
    if (auto b = backend()) probe_ = b->Start(ip_);
}

void Ping::SetBackend(std::shared_ptr<PingBackend> backend) { BackendSlot() = std::move(backend); }

std::shared_ptr<PingBackend> Ping::backend() { return BackendSlot(); }

void Ping::ResetBackend() { SetBackend(std::make_shared<TcpConnectPingBackend>()); }

}  // namespace platform
