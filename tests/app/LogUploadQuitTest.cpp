// qoro quitting while its log upload waits on a log server that stalls or
// trickles: the quit gives the upload a short deadline and then gives it up.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "QoroChild.h"

namespace fs = std::filesystem;

namespace {

using qoro_test::Child;
using qoro_test::DemoWithMain;
using qoro_test::Describe;
using qoro_test::ReadAll;
using qoro_test::Spawn;

// A log server on 127.0.0.1 that takes one upload badly: it reads the request
// head and a few body bytes, then either reads nothing more and never answers
// (stall), or answers with a head and then one body byte every 100 ms
// (trickle). It ends by itself after two minutes at most.
class BadLogServer {
  public:
    enum class Kind { Stall, Trickle };

    explicit BadLogServer(Kind kind) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, kind] { Serve(kind); });
    }
    ~BadLogServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/logs"; }
    bool connected() const { return connected_; }
    // The server was still holding the upload when asked.
    bool holding() const { return !gaveUp_; }

  private:
    // Waits up to 100 ms for `fd` to be readable.
    bool Readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 100) == 1;
    }
    void Serve(Kind kind) {
        int ticks = 0;
        constexpr int kTicks = 1200;  // 100 ms each
        while (!stop_ && ticks < kTicks && !Readable(listener_)) ++ticks;
        if (stop_ || ticks >= kTicks) return;
        int conn = ::accept(listener_, nullptr, nullptr);
        connected_ = true;
        std::string got;
        char buf[256];
        while (!stop_ && ticks < kTicks && got.find("\r\n\r\n") == std::string::npos) {
            if (Readable(conn)) {
                ssize_t n = ::read(conn, buf, sizeof buf);
                if (n <= 0) break;
                got.append(buf, static_cast<size_t>(n));
            }
            ++ticks;
        }
        if (kind == Kind::Trickle) {
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
            ::send(conn, head.data(), head.size(), MSG_NOSIGNAL);
        }
        for (; !stop_ && ticks < kTicks; ++ticks) {
            if (kind == Kind::Trickle && ::send(conn, "x", 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        gaveUp_ = ticks >= kTicks;
        ::close(conn);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false}, connected_{false}, gaveUp_{false};
};

struct LogUploadQuitTest : ::testing::Test {
    fs::path root = qoro_test::TestFolder("upq");
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

// The first frame's error starts the upload; the scripts quit on the next.
constexpr const char* kErrThenQuit = R"(
local n = 0
function Update()
  n = n + 1
  if n == 1 then error('boom') end
  if n == 2 then print('errored') LuaUtility.GameQuit() end
end
)";

TEST_F(LogUploadQuitTest, TheQuitGivesUpAnUploadThatAServerHolds) {
    for (auto kind : {BadLogServer::Kind::Stall, BadLogServer::Kind::Trickle}) {
        const std::string name = kind == BadLogServer::Kind::Stall ? "stall" : "trickle";
        SCOPED_TRACE(name);
        BadLogServer server(kind);
        fs::path content = DemoWithMain(root / ("content_" + name), kErrThenQuit);
        Child qoro = Spawn({"--content", content.string(), "--run-dir", (root / name).string(), "--log-server",
                            server.Url()},
                           root / "err.txt");
        ASSERT_GT(qoro.pid, 0);
        int status = qoro.Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << ReadAll(root / "err.txt");
        EXPECT_TRUE(server.connected());
        EXPECT_TRUE(server.holding()) << "qoro waited until the server let go";
        std::string log = ReadAll(root / name / "Log" / "log");
        EXPECT_NE(log.find("log upload given up"), std::string::npos) << log;
        EXPECT_NE(log.rfind("App shutDown"), std::string::npos);
    }
}

// A stop signal while the quit waits for the upload ends the run as interrupted.
TEST_F(LogUploadQuitTest, AStopWhileTheUploadWaitsEndsTheRunAsInterrupted) {
    BadLogServer server(BadLogServer::Kind::Trickle);
    fs::path content = DemoWithMain(root / "content", kErrThenQuit);
    Child qoro = Spawn({"--content", content.string(), "--run-dir", (root / "run").string(), "--log-server",
                        server.Url()},
                       root / "err.txt");
    ASSERT_GT(qoro.pid, 0);
    std::optional<std::string> line;
    while ((line = qoro.ReadLine()) && *line != "errored") {
    }
    ASSERT_TRUE(line);
    for (int i = 0; i < 60000 && !server.connected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server.connected());
    ::kill(qoro.pid, SIGTERM);
    int status = qoro.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << Describe(status);
    EXPECT_TRUE(server.holding());
}

}  // namespace
