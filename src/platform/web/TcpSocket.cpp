/*
 * Runs one non-blocking TCP socket on a thread of its own. The Begin calls store an operation in a
 * shared state under its lock and wake the thread, which polls the socket, carries the operation
 * out and calls its completion. A connect has to succeed before sends and receives are accepted.
 * Closing sets a flag and wakes the thread, which then fails whatever is pending and closes the
 * descriptor.
 */
#include "platform/web/TcpSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>

namespace platform {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

}  // namespace

// Owned jointly by the TcpSocket and its thread, so it outlives the TcpSocket when a completion
// destroys that object.
struct TcpSocket::State {
    std::mutex lock;  // guards the pending operations and the flags below
    int fd = -1;
    // An eventfd polled beside the socket; writing to it ends a poll that would otherwise wait
    // without limit.
    int wake = -1;
    bool closing = false;
    bool connected = false;

    ConnectDone connectDone;
    struct Send {
        std::span<const uint8_t> bytes;
        size_t sent = 0;
        IoDone done;
    };
    struct Receive {
        std::span<uint8_t> into;
        IoDone done;
    };
    std::optional<Send> send;
    std::optional<Receive> receive;

    // Runs when the last owner lets go. The socket is usually closed and set to -1 before that,
    // which prevents a second close; the eventfd is closed only here.
    ~State() {
        if (fd >= 0) ::close(fd);
        if (wake >= 0) ::close(wake);
    }
    void Wake() const {
        uint64_t one = 1;
        if (wake >= 0) [[maybe_unused]] auto n = ::write(wake, &one, sizeof one);
    }
};

TcpSocket::TcpSocket(bool ipv6) : state_(std::make_shared<State>()) {
    // A failure here shows as a negative descriptor, which BeginConnect reports.
    state_->fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    state_->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

// Joining from the completion thread would make it wait for itself, so that case detaches; Run
// keeps its own reference to the state and can finish without this object.
TcpSocket::~TcpSocket() {
    Close();
    if (!thread_.joinable()) return;
    // Dropped by one of its own completions: the loop ends once that returns.
    if (thread_.get_id() == std::this_thread::get_id()) thread_.detach();
    else thread_.join();
}

bool TcpSocket::BeginConnect(const IpAddress& address, int port, ConnectDone done, std::string& error) {
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->fd < 0 || state_->wake < 0 || state_->closing) {
        error = "socket closed";
        return false;
    }
    // One connect per socket: once started, the thread stays joinable until destruction, even
    // after the connect has failed.
    if (thread_.joinable() || state_->connectDone) {
        error = "already connecting";
        return false;
    }
    // The port goes into a copy, as the caller's address is const and carries none of its own.
    sockaddr_storage to = address.storage;
    if (address.ipv6) reinterpret_cast<sockaddr_in6*>(&to)->sin6_port = htons(static_cast<uint16_t>(port));
    else reinterpret_cast<sockaddr_in*>(&to)->sin_port = htons(static_cast<uint16_t>(port));
    // EINPROGRESS is the normal answer of a non-blocking connect. An immediate success takes the
    // same path, since the thread's poll then finds the socket writable.
    if (::connect(state_->fd, reinterpret_cast<sockaddr*>(&to), address.length) != 0 && errno != EINPROGRESS) {
        error = ErrnoText(errno);
        return false;
    }
    state_->connectDone = std::move(done);
    // Run takes the lock first, which is held here, so no completion can run before thread_ is
    // assigned and this call is about to return.
    thread_ = std::thread(&TcpSocket::Run, state_);
    return true;
}

bool TcpSocket::BeginSend(std::span<const uint8_t> bytes, IoDone done, std::string& error) {
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->closing || !state_->connected) error = "socket not connected";
    else if (state_->send) error = "a send is already in flight";
    else {
        // Only the span is stored, not the bytes. The wake-up makes the loop poll again, this time
        // for POLLOUT.
        state_->send = State::Send{bytes, 0, std::move(done)};
        state_->Wake();
        return true;
    }
    return false;
}

bool TcpSocket::BeginReceive(std::span<uint8_t> into, IoDone done, std::string& error) {
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->closing || !state_->connected) error = "socket not connected";
    else if (state_->receive) error = "a receive is already in flight";
    else {
        state_->receive = State::Receive{into, std::move(done)};
        state_->Wake();
        return true;
    }
    return false;
}

bool TcpSocket::Close(std::string& error) {
    std::lock_guard<std::mutex> g(state_->lock);
    if (state_->closing) return true;
    state_->closing = true;
    // Also the case after a connect that failed at once, since the thread starts only when connect
    // is under way.
    if (!thread_.joinable()) {
        // Never started: nothing runs, close here.
        bool ok = state_->fd < 0 || ::close(state_->fd) == 0;
        if (!ok) error = ErrnoText(errno);
        state_->fd = -1;
        return ok;
    }
    // The peer sees the end at once; the completion thread closes the socket.
    ::shutdown(state_->fd, SHUT_RDWR);
    // Shutdown alone may not end the poll, for instance when no event was asked for; the wake-up
    // does.
    state_->Wake();
    return true;
}

// Each round builds the poll set from the pending operations, waits, does the ready work under the
// lock and calls completions after releasing it.
void TcpSocket::Run(std::shared_ptr<State> s) {
    for (;;) {
        // The socket's events start at 0, so an idle connection does not wake the loop for data
        // nobody has asked for.
        pollfd fds[2] = {{s->wake, POLLIN, 0}, {s->fd, 0, 0}};
        {
            std::lock_guard<std::mutex> g(s->lock);
            if (s->closing) break;
            if (s->connectDone || s->send) fds[1].events |= POLLOUT;
            if (s->receive) fds[1].events |= POLLIN;
        }
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) break;
        if (fds[0].revents) {
            uint64_t n;
            // Reading resets the eventfd's counter; left set, it would make every later poll
            // return at once.
            [[maybe_unused]] auto r = ::read(s->wake, &n, sizeof n);
        }
        short ready = fds[1].revents;
        // Only the wake-up fired: go round again to pick up the new operation or the closing flag.
        if (!ready) continue;

        ConnectDone connected;
        std::string connectError;
        IoDone sendDone, receiveDone;
        int sendBytes = 0, receiveBytes = 0;
        std::string sendError, receiveError;
        {
            std::lock_guard<std::mutex> g(s->lock);
            if (s->closing) break;
            // POLLERR and POLLHUP arrive without being asked for, and a failed connect may show up
            // as these.
            if (s->connectDone && (ready & (POLLOUT | POLLERR | POLLHUP))) {
                int err = 0;
                socklen_t len = sizeof err;
                ::getsockopt(s->fd, SOL_SOCKET, SO_ERROR, &err, &len);
                if (err) connectError = ErrnoText(err);
                else s->connected = true;
                connected = std::move(s->connectDone);
                // A moved-from std::function has an unspecified value, and this one is tested as
                // the sign of a pending connect.
                s->connectDone = nullptr;
            } else if (s->send && (ready & (POLLOUT | POLLERR | POLLHUP))) {
                auto& op = *s->send;
                // Sends until done or the kernel's buffer is full. Of 10000 bytes, 4000 may go
                // before EAGAIN; the operation then stays pending with sent at 4000, and the next
                // POLLOUT resumes there.
                while (op.sent < op.bytes.size()) {
                    ssize_t n = ::send(s->fd, op.bytes.data() + op.sent, op.bytes.size() - op.sent, MSG_NOSIGNAL);
                    if (n > 0) op.sent += static_cast<size_t>(n);
                    else if (n < 0 && errno == EINTR) continue;
                    else {
                        if (errno != EAGAIN && errno != EWOULDBLOCK) sendError = ErrnoText(errno);
                        break;
                    }
                }
                if (op.sent == op.bytes.size() || !sendError.empty()) {
                    sendBytes = static_cast<int>(op.sent);
                    sendDone = std::move(op.done);
                    s->send.reset();
                }
            }
            if (s->receive && (ready & (POLLIN | POLLERR | POLLHUP))) {
                auto& op = *s->receive;
                ssize_t n = ::recv(s->fd, op.into.data(), op.into.size(), 0);
                // Zero counts as complete because it marks the peer's end of stream. EAGAIN and
                // EINTR leave the operation pending for the next round.
                if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    if (n < 0) receiveError = ErrnoText(errno);
                    receiveBytes = n < 0 ? 0 : static_cast<int>(n);
                    receiveDone = std::move(op.done);
                    s->receive.reset();
                }
            }
        }
        // Completions run with no lock held: they may start the next operation or close.
        if (connected) connected(connectError);
        if (sendDone) sendDone(sendBytes, sendError);
        if (receiveDone) receiveDone(receiveBytes, receiveError);
    }

    // Reached on closing or a failed poll. The completions are moved out under the lock and called
    // after it, so each pending operation still gets its one answer.
    ConnectDone connected;
    IoDone sendDone, receiveDone;
    {
        std::lock_guard<std::mutex> g(s->lock);
        if (s->connectDone) connected = std::move(s->connectDone);
        if (s->send) sendDone = std::move(s->send->done);
        if (s->receive) receiveDone = std::move(s->receive->done);
        s->connectDone = nullptr;
        s->send.reset();
        s->receive.reset();
        // Makes later BeginSend and BeginReceive calls fail instead of storing operations that no
        // thread would serve.
        s->connected = false;
        if (s->fd >= 0) ::close(s->fd);
        s->fd = -1;
    }
    if (connected) connected("socket closed");
    if (sendDone) sendDone(0, "socket closed");
    if (receiveDone) receiveDone(0, "socket closed");
}

}  // namespace platform
