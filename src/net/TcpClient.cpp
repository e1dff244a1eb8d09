/*
 * Drives one connection through state_, whose compare-exchange steps let a single caller win each
 * move into CONNECTING or DISCONNECTING. Connect starts an asynchronous connect; OnConnected then
 * starts NetLoop, which passes queued messages through the codec to the socket and keeps a receive
 * pending. Received bytes go from OnReceived through the frame cutter to HandleFrame and out
 * through Raise. Data and errors from a socket that is no longer the current one are ignored. A
 * closed socket and its thread are set aside for the next Connect or the destructor to wait for.
 */
#include "net/TcpClient.h"

#include <chrono>
#include <utility>

#include "framework/ByteCache.h"
#include "framework/EzDebug.h"
#include "net/NetStateMsg.h"
#include "platform/engine/Threads.h"

namespace {

// Large enough that a big frame arrives in few receives: each receive is a
// turn of the "net" loop.
constexpr int kReceiveBufferSize = 64 << 10;

std::shared_ptr<Message> StateMsg(NetStateMsg m) { return std::make_shared<NetStateMsg>(std::move(m)); }

// A handler running on the "net" thread may call Connect, which ends up here on that very thread;
// a thread cannot join itself, so it is detached instead.
void Finish(std::thread& t) {
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id()) t.detach();
    else t.join();
}

}  // namespace

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
    Disconnect();
    ReleaseFinished();
}

// Moves both members out under the lock but waits after letting it go, since a completion still
// running may need threadsLock in Retire or OnConnected before it can end.
void TcpClient::ReleaseFinished() {
    std::thread net;
    SocketPtr closed;
    {
        std::lock_guard<std::mutex> g(threadsLock);
        net = std::move(netThread);
        closed = std::move(closedSocket);
    }
    Finish(net);
    closed.reset();  // waits for its completion thread
}

TcpClient::SocketPtr TcpClient::CurrentSocket() {
    std::lock_guard<std::mutex> g(socketLock);
    return socket;
}

// `previous` is declared before the guard, so it is destroyed after the unlock: the last reference
// to a socket may go here, and its release waits for a thread that may itself want socketLock.
void TcpClient::SetSocket(SocketPtr sock) {
    SocketPtr previous;
    std::lock_guard<std::mutex> g(socketLock);
    previous = std::exchange(socket, std::move(sock));
}

TcpClient::SocketPtr TcpClient::TakeSocket() {
    std::lock_guard<std::mutex> g(socketLock);
    return std::exchange(socket, nullptr);
}

void TcpClient::ClearSocketIf(const SocketPtr& sock) {
    SocketPtr previous;
    std::lock_guard<std::mutex> g(socketLock);
    if (socket == sock) previous = std::exchange(socket, nullptr);
}

void TcpClient::Retire(SocketPtr closed) {
    SocketPtr previous;
    {
        std::lock_guard<std::mutex> g(threadsLock);
        previous = std::move(closedSocket);
        closedSocket = std::move(closed);
    }
}

void TcpClient::Connect(const std::string& host, int port) {
    NetState s = state_.load();
    do {
        if (s == NetState::CONNECTING || s == NetState::CONNECTED) return;
    } while (!state_.compare_exchange_weak(s, NetState::CONNECTING));
    // Comes before the reset below, because receive completions of the old socket use remainder
    // without a lock.
    ReleaseFinished();
    remainder.Reset();  // a new stream: no half frame of the last one

    auto addresses = platform::Dns::GetHostAddresses(host);
    if (!addresses || addresses->empty()) {
        state_ = NetState::DISCONNECTED;
        Raise(StateMsg(NetStateMsg().ConnectFail(addresses ? "no address for " + host : addresses.error())));
        return;
    }
    const platform::IpAddress& address = addresses->front();
    auto sock = std::make_shared<platform::TcpSocket>(GetAddressFamily(address) == AddressFamily::InterNetworkV6);
    // Made current before BeginConnect, as OnConnected compares against the current socket and may
    // run before BeginConnect returns.
    SetSocket(sock);
    // Weak, so that a pending callback does not keep the socket alive.
    std::weak_ptr<platform::TcpSocket> weak = sock;
    std::string error;
    bool started = sock->BeginConnect(
        address, port,
        [this, weak](const std::string& err) {
            if (auto s = weak.lock()) OnConnected(s, err);
        },
        error);
    if (!started) {
        ClearSocketIf(sock);
        state_ = NetState::DISCONNECTED;
        Raise(StateMsg(NetStateMsg().ConnectFail(error)));
    }
}

void TcpClient::OnConnected(const SocketPtr& connecting, const std::string& error) {
    if (CurrentSocket() != connecting) return;  // given up by Disconnect meanwhile
    if (!error.empty()) {
        ClearSocketIf(connecting);
        Retire(connecting);
        state_ = NetState::DISCONNECTED;
        Raise(StateMsg(NetStateMsg().ConnectFail(error)));
        return;
    }
    NetState expected = NetState::CONNECTING;
    // Disconnect may have changed the state since the socket check; then no thread is started and
    // nothing is reported.
    if (!state_.compare_exchange_strong(expected, NetState::CONNECTED)) return;
    // A new number ends an older NetLoop even when that loop sees CONNECTED again after a quick
    // reconnect.
    const uint64_t connection = ++connection_;
    std::thread previous;
    {
        std::lock_guard<std::mutex> g(threadsLock);
        previous = std::move(netThread);
        netThread = std::thread(&TcpClient::NetLoop, this, connection);
    }
    Finish(previous);
    Raise(StateMsg(NetStateMsg().ConnectSuccess()));
}

void TcpClient::SendPrtcl(std::shared_ptr<Protocol> protocol) {
    if (!protocol || state_ != NetState::CONNECTED) return;
    std::lock_guard<std::mutex> g(sendLock);
    sendPrtcls.push_back(std::move(protocol));
}

size_t TcpClient::queuedCount() {
    std::lock_guard<std::mutex> g(sendLock);
    return sendPrtcls.size();
}

void TcpClient::Disconnect() {
    NetState s = state_.load();
    do {
        if (s == NetState::DISCONNECTED || s == NetState::DISCONNECTING) return;
    } while (!state_.compare_exchange_weak(s, NetState::DISCONNECTING));
    // Taking the socket out makes its later completions stale, so closing it does not come back as
    // an error event.
    SocketPtr sock = TakeSocket();
    if (!sock) return;
    std::string error;
    if (!sock->Close(error)) EzDebug::LogError("socket close failed: {0}", error);
    Retire(std::move(sock));
}

void TcpClient::NetLoop(uint64_t connection) {
    platform::SetCurrentThreadName("net");
    // 64 << 10 is 65536 bytes. Shared with each receive callback, so the memory outlives this loop
    // if a receive is still pending when it ends.
    auto buffer = std::make_shared<ByteBuf>(ByteCache::Alloc(kReceiveBufferSize));
    while (state_ == NetState::CONNECTED && connection_ == connection) {
        if (!isSending) Send();
        if (!isReceiving) Receive(buffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TcpClient::Send() {
    SocketPtr sock = CurrentSocket();
    if (!sock || state_ != NetState::CONNECTED) return;
    std::shared_ptr<Protocol> next;
    {
        std::lock_guard<std::mutex> g(sendLock);
        if (sendPrtcls.empty()) return;
        next = std::move(sendPrtcls.front());
        sendPrtcls.pop_front();
    }
    auto frame = EncodeAndPackage(*next);
    if (!frame || frame->disposed()) return;  // nothing to send: dropped
    auto buf = std::make_shared<ByteBuf>(std::move(*frame));
    isSending = true;
    std::weak_ptr<platform::TcpSocket> weak = sock;
    std::string error;
    // The callback holds buf, as the socket reads its bytes until the send completes. isSending
    // stays true until then, which keeps one send in flight and the messages in queue order.
    bool started = sock->BeginSend(
        buf->bytes(),
        [this, buf, weak](int, const std::string& err) {
            buf->Dispose();
            isSending = false;
            if (!err.empty()) RaiseError(weak.lock(), err);
        },
        error);
    if (!started) {
        buf->Dispose();
        isSending = false;
        RaiseError(sock, error);
    }
}

void TcpClient::Receive(const std::shared_ptr<ByteBuf>& buffer) {
    SocketPtr sock = CurrentSocket();
    if (!sock || state_ != NetState::CONNECTED) return;
    isReceiving = true;
    std::weak_ptr<platform::TcpSocket> weak = sock;
    std::string error;
    bool started = sock->BeginReceive(
        buffer->buf(),
        [this, buffer, weak](int received, const std::string& err) {
            if (!err.empty() || received == 0) {
                isReceiving = false;
                // A read of nothing is the peer closing: without this the
                // loop would read nothing forever.
                RaiseError(weak.lock(), err.empty() ? "connection closed by the peer" : err);
                return;
            }
            buffer->set_len(received);
            OnReceived(weak.lock(), *buffer);
            // Cleared last: NetLoop may start the next receive at once, and that would overwrite
            // the buffer and enter remainder while this data is still being cut.
            isReceiving = false;
        },
        error);
    if (!started) {
        isReceiving = false;
        RaiseError(sock, error);
    }
}

void TcpClient::OnReceived(const SocketPtr& from, const ByteBuf& data) {
    if (!from || CurrentSocket() != from) return;
    if (!remainder.Cut(data.bytes(), [&](std::span<const uint8_t> payload) { HandleFrame(from, payload); }))
        RaiseError(from, "frame length out of range");
}

void TcpClient::HandleFrame(const SocketPtr& from, std::span<const uint8_t> payload) {
    // One receive can hold several frames; when the handler disconnects on the first, the rest are
    // not delivered.
    if (state_ != NetState::CONNECTED) return;
    std::unique_ptr<Protocol> message;
    // The peer's bytes are outside data: a codec that throws on them must not
    // end the socket's thread (and with it the program).
    try {
        ByteBuf copy = ByteCache::Alloc(static_cast<int>(payload.size()));
        copy.Append(payload);
        message = Decode(copy);
    } catch (const std::exception& e) {
        RaiseError(from, std::string("frame could not be decoded: ") + e.what());
        return;
    } catch (...) {
        RaiseError(from, "frame could not be decoded");
        return;
    }
    if (message) Raise(std::shared_ptr<Message>(std::move(message)));
}

void TcpClient::RaiseError(const SocketPtr& from, const std::string& text) {
    // Disconnect below takes the socket, so a send and a receive failing one after the other on it
    // give one error event.
    if (!from || CurrentSocket() != from) return;
    // Disconnected before the handler hears of it: the state it reads is the
    // final one, and it may connect again at once.
    Disconnect();
    Raise(StateMsg(NetStateMsg().Error(text)));
}

void TcpClient::Raise(std::shared_ptr<Message> message) {
    if (!messageHandler) return;
    // The handler is the caller's code; a throw must not end a socket thread.
    try {
        messageHandler(std::move(message));
    } catch (const std::exception& e) {
        EzDebug::LogException("network message handler failed: ", e);
    }
}
