#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "framework/Message.h"
#include "net/FrameCutter.h"
#include "net/NetClient.h"
#include "platform/web/Dns.h"
#include "platform/web/TcpSocket.h"

// A client over one TCP connection: connects asynchronously, runs a "net"
// thread that alternates sending queued messages and receiving, cuts the
// stream into frames, and reports connection events and messages to one
// handler, on the thread where they arise (the caller's, "net", or the
// socket's completion thread). There is no reconnection and no keep-alive.
class TcpClient : public NetClient {
public:
    enum class NetState { DISCONNECTED = 0, DISCONNECTING = 1, CONNECTING = 2, CONNECTED = 3 };
    enum class AddressFamily { InterNetwork, InterNetworkV6 };
    using MessageHandler = std::function<void(std::shared_ptr<Message>)>;

    TcpClient();
    // Disconnects and waits for the client's threads. A derived client with
    // its own codec calls Disconnect in its destructor, while the codec lives.
    ~TcpClient() override;
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Ignored while connecting or connected. Resolves the host on the calling
    // thread and connects to its first address.
    void Connect(const std::string& host, int port);
    // Queued only while connected; dropped otherwise. Any thread.
    void SendPrtcl(std::shared_ptr<Protocol> protocol) override;
    // Ignored while disconnected or disconnecting; closes the socket. The
    // state stays DISCONNECTING until the next Connect. Any thread.
    void Disconnect();

    // Set before connecting: the handler is read from several threads.
    void set_messageHandler(MessageHandler handler) { messageHandler = std::move(handler); }
    NetState state() const { return state_.load(); }
    size_t queuedCount();

    static AddressFamily GetAddressFamily(const platform::IpAddress& address) {
        return address.ipv6 ? AddressFamily::InterNetworkV6 : AddressFamily::InterNetwork;
    }

private:
    using SocketPtr = std::shared_ptr<platform::TcpSocket>;
    void OnConnected(const SocketPtr& connecting, const std::string& error);
    void NetLoop(uint64_t connection);
    void Send();
    void Receive(const std::shared_ptr<ByteBuf>& buffer);
    void OnReceived(const SocketPtr& from, const ByteBuf& data);
    // A payload the codec cannot decode breaks the connection, not the process.
    void HandleFrame(const SocketPtr& from, std::span<const uint8_t> payload);
    // The error event and Disconnect, for a failure of the current socket
    // only: a late completion of a closed socket reports nothing.
    void RaiseError(const SocketPtr& from, const std::string& text);
    void Raise(std::shared_ptr<Message> message);
    SocketPtr CurrentSocket();
    void SetSocket(SocketPtr sock);
    SocketPtr TakeSocket();
    // Clears the current socket only while it is `sock`.
    void ClearSocketIf(const SocketPtr& sock);
    void Retire(SocketPtr closed);
    // Waits for the threads of earlier connections, unless called on one of them.
    void ReleaseFinished();

    std::atomic<NetState> state_{NetState::DISCONNECTED};
    std::atomic<bool> isSending{false}, isReceiving{false};
    std::atomic<uint64_t> connection_{0};  // which connection the running "net" thread serves
    // The current connection's socket, under a plain lock: every thread of
    // the client reads it, and Connect and Disconnect replace it.
    std::mutex socketLock;
    SocketPtr socket;
    FrameCutter remainder;  // touched by receive completions only, one at a time
    std::mutex sendLock;    // the monitor of the send queue
    std::deque<std::shared_ptr<Protocol>> sendPrtcls;
    MessageHandler messageHandler;

    // Threads of the current and earlier connections, for joining.
    std::mutex threadsLock;
    std::thread netThread;
    std::shared_ptr<platform::TcpSocket> closedSocket;
};
