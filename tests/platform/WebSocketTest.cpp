/*
 * Exercises name lookup, asynchronous TCP, a connect-based ping and the stored reachability value,
 * with loopback sockets in place of a real network. Socket callbacks run on another thread, so the
 * tests hand results back through promises and wait on their futures. A listener's port is used
 * both while it is open, to be accepted, and after its scope has ended, to be refused. The ping
 * test swaps in a clock that it moves by hand, which makes the measured time exact.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/web/Dns.h"
#include "platform/web/Ping.h"
#include "platform/web/Reachability.h"
#include "platform/web/TcpSocket.h"

namespace {

using namespace std::chrono_literals;

// A listening loopback socket; `port` is ephemeral.
struct Listener {
    // Binds with port 0, which lets the system pick a free one; getsockname then reads the number
    // back. Tests can so run side by side without fighting over a fixed port.
    explicit Listener(bool ipv6 = false) {
        fd = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
        sockaddr_storage s{};
        socklen_t len;
        if (ipv6) {
            auto& a = reinterpret_cast<sockaddr_in6&>(s);
            a.sin6_family = AF_INET6;
            a.sin6_addr = in6addr_loopback;
            len = sizeof a;
        } else {
            auto& a = reinterpret_cast<sockaddr_in&>(s);
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            len = sizeof a;
        }
        ::bind(fd, reinterpret_cast<sockaddr*>(&s), len);
        ::listen(fd, 4);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&s), &len);
        port = ipv6 ? ntohs(reinterpret_cast<sockaddr_in6&>(s).sin6_port) : ntohs(reinterpret_cast<sockaddr_in&>(s).sin_port);
    }
    // Ends the listening, so a later connect to the same port number is refused; two tests use
    // this to get a closed port.
    ~Listener() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

TEST(WebDns, ResolvesNumericAndNamedHosts) {
    auto v4 = platform::Dns::GetHostAddresses("127.0.0.1");
    ASSERT_TRUE(v4) << v4.error();
    ASSERT_EQ(v4->size(), 1u);
    EXPECT_FALSE((*v4)[0].ipv6);
    EXPECT_EQ((*v4)[0].text, "127.0.0.1");

    auto v6 = platform::IpAddress::Parse("::1");
    ASSERT_TRUE(v6.has_value());
    EXPECT_TRUE(v6->ipv6);
    EXPECT_EQ(v6->text, "::1");
    EXPECT_FALSE(platform::IpAddress::Parse("localhost").has_value());

    auto named = platform::Dns::GetHostAddresses("localhost");
    ASSERT_TRUE(named) << named.error();
    EXPECT_FALSE(named->empty());
    EXPECT_FALSE(platform::Dns::GetHostAddresses("").ok());
}

TEST(WebTcpSocket, ConnectsSendsAndReceivesOnItsCompletionThread) {
    for (bool ipv6 : {false, true}) {
        SCOPED_TRACE(ipv6 ? "IPv6" : "IPv4");
        Listener l(ipv6);
        platform::TcpSocket socket(ipv6);
        std::promise<std::string> connected;
        std::string error;
        auto address = platform::IpAddress::Parse(ipv6 ? "::1" : "127.0.0.1");
        // The callbacks capture locals by reference, so they must have run before the loop body
        // ends; waiting on the futures sees to that.
        ASSERT_TRUE(socket.BeginConnect(*address, l.port, [&](const std::string& e) { connected.set_value(e); }, error));
        int peer = ::accept(l.fd, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        // The promise keeps its value, so it doesn't matter if the callback fired before the
        // future is taken.
        auto f = connected.get_future();
        ASSERT_EQ(f.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(f.get(), "");

        const std::string out = "ping";
        std::promise<int> sent;
        ASSERT_TRUE(socket.BeginSend({reinterpret_cast<const uint8_t*>(out.data()), out.size()},
                                     [&](int n, const std::string&) { sent.set_value(n); }, error));
        EXPECT_EQ(sent.get_future().get(), 4);
        char got[8] = {};
        EXPECT_EQ(::recv(peer, got, sizeof got, 0), 4);

        uint8_t in[16];
        std::promise<std::pair<int, std::thread::id>> received;
        ASSERT_TRUE(socket.BeginReceive(in, [&](int n, const std::string&) {
            received.set_value({n, std::this_thread::get_id()});
        }, error));
        // The peer has sent nothing yet, so the first receive is still pending and this second one
        // must be turned down.
        EXPECT_FALSE(socket.BeginReceive(in, nullptr, error));  // one receive at a time
        ::send(peer, "pong!", 5, 0);
        auto [n, thread] = received.get_future().get();
        EXPECT_EQ(n, 5);
        EXPECT_NE(thread, std::this_thread::get_id());

        // Closing completes the receive in flight with an error; the peer sees the end.
        std::promise<std::string> closed;
        ASSERT_TRUE(socket.BeginReceive(in, [&](int, const std::string& e) { closed.set_value(e); }, error));
        EXPECT_TRUE(socket.Close());
        EXPECT_EQ(closed.get_future().get(), "socket closed");
        EXPECT_EQ(::recv(peer, got, sizeof got, 0), 0);
        ::close(peer);
    }
}

TEST(WebTcpSocket, RefusedConnectReportsTheReason) {
    int port;
    {
        Listener gone;
        port = gone.port;
    }
    platform::TcpSocket socket(false);
    std::promise<std::string> done;
    std::string error;
    ASSERT_TRUE(socket.BeginConnect(*platform::IpAddress::Parse("127.0.0.1"), port,
                                    [&](const std::string& e) { done.set_value(e); }, error));
    EXPECT_FALSE(done.get_future().get().empty());
}

// A clock the test sets by hand; counts how often it has been read.
struct HandClock {
    std::atomic<int64_t> ms{0};
    std::atomic<int> reads{0};
    // The returned function holds this, so the HandClock must outlive the backend that calls it;
    // in the test it is declared first and so destroyed last.
    platform::TcpConnectPingBackend::Clock Fn() {
        return [this] {
            auto now = std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms.load()));
            ++reads;  // after the value is taken: a count of 2 means the answer's time is fixed
            return now;
        };
    }
};

// The probe's time runs from the connect to its answer, not to the moment the
// owner polls: the clock moves on a whole second between the answer and the
// poll, and the time must not include it.
TEST(WebPing, TcpProbeTimesTheAnswerNotThePoll) {
    Listener open;
    int closedPort;
    {
        Listener gone;
        closedPort = gone.port;
    }
    // A refusal is an answer as well: both ports must give a finished probe with a time.
    for (int port : {open.port, closedPort}) {
        SCOPED_TRACE(port == open.port ? "accepted" : "refused");
        HandClock clock;
        platform::TcpConnectPingBackend backend(port, clock.Fn());
        auto probe = backend.Start("127.0.0.1");
        // A real-time limit for both waits, so a probe that doesn't answer ends in a failed check
        // and not in an endless loop.
        auto until = std::chrono::steady_clock::now() + 10s;
        while (clock.reads < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        // Both readings were taken at 0 ms, so the time is 0; a probe that read the clock at the
        // poll would give 1000.
        clock.ms = 1000;
        while (!probe->isDone() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ASSERT_TRUE(probe->isDone());
        EXPECT_EQ(probe->time(), 0);
    }
    platform::TcpConnectPingBackend backend(open.port);
    auto named = backend.Start("localhost");  // the engine's ping takes addresses only
    EXPECT_FALSE(named->isDone());
    // -1 is the time of a probe without an answer.
    EXPECT_EQ(named->time(), -1);
}

TEST(WebReachability, DefaultsToALocalNetwork) {
    platform::Reachability::set_internetReachability(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(platform::Reachability::internetReachability(), platform::NetworkReachability::NotReachable);
    // The value is static and outlives the test, so the reset also leaves the default for whatever
    // runs next.
    platform::Reachability::Reset();
    EXPECT_EQ(platform::Reachability::internetReachability(), platform::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
