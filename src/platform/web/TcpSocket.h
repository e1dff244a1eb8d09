#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>

#include "platform/web/Dns.h"

namespace platform {

// A TCP stream socket with asynchronous connect, send and receive. The
// completions run on the socket's own completion thread, started by
// BeginConnect and ended by Close. At most one send and one receive are in
// flight; their memory must stay valid until they complete.
class TcpSocket {
public:
    // An empty error means success.
    using ConnectDone = std::function<void(const std::string& error)>;
    // Bytes moved; a receive of 0 bytes without error means the peer closed.
    using IoDone = std::function<void(int bytes, const std::string& error)>;

    explicit TcpSocket(bool ipv6);
    // Closes, then waits for the completion thread (unless called by it).
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // False with the reason when the connect cannot start; then `done` never runs.
    bool BeginConnect(const IpAddress& address, int port, ConnectDone done, std::string& error);
    // Sends every byte, then completes.
    bool BeginSend(std::span<const uint8_t> bytes, IoDone done, std::string& error);
    // Completes with whatever the first read brings, up to the span's size.
    bool BeginReceive(std::span<uint8_t> into, IoDone done, std::string& error);
    // Any thread, a completion included; does not wait. Operations in flight
    // complete with the error "socket closed". False with the reason when
    // closing failed.
    bool Close(std::string& error);
    bool Close() {
        std::string ignored;
        return Close(ignored);
    }

private:
    struct State;
    static void Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace platform
