#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/AsynExecWorker.h"
#include "framework/EzDebug.h"
#include "framework/ILogger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace nettest {

using namespace std::chrono_literals;

// An HTTP server on 127.0.0.1 at an ephemeral port, serving on its own thread.
class LoopbackServer {
public:
    LoopbackServer() {
        // One request a connection: stopping never waits for an idle kept-alive one.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() only works once the accept loop runs.
        auto until = std::chrono::steady_clock::now() + 5s;
        while (!server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
};

// A TCP port that takes connections into its backlog and never answers:
// requests to it wait for a reply until they time out.
class SilentPort {
public:
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(fd); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int fd = -1;
    int port = 0;
};

// A minimal HTTP server that keeps each request's raw body as it came and
// answers 200 "ok"; one connection at a time, on its own thread.
class RawBodyServer {
public:
    RawBodyServer() {
        thread = std::thread([this] { Serve(); });
    }
    ~RawBodyServer() {
        stop = true;
        ::shutdown(listener.fd, SHUT_RDWR);
        thread.join();
    }
    std::string Url(const std::string& path) const { return listener.Url(path); }
    std::vector<std::string> Bodies() {
        std::lock_guard<std::mutex> g(lock);
        return bodies;
    }

private:
    void Serve() {
        while (!stop) {
            int c = ::accept(listener.fd, nullptr, nullptr);
            if (c < 0) return;
            timeval tv{5, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            std::string data;
            char buf[4096];
            size_t headEnd = std::string::npos, length = 0;
            for (;;) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                data.append(buf, static_cast<size_t>(n));
                if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                    auto at = data.find("Content-Length: ");
                    if (at != std::string::npos && at < headEnd) length = std::stoul(data.substr(at + 16));
                }
                if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
            }
            if (headEnd != std::string::npos) {
                std::lock_guard<std::mutex> g(lock);
                bodies.push_back(data.substr(headEnd + 4));
            }
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            ::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
            ::close(c);
        }
    }
    SilentPort listener;
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<std::string> bodies;
    std::thread thread;
};

// A port on which nothing listens (bound, then closed): connections are refused.
inline int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// What the system logs, through EzDebug and the engine's log. Thread-safe:
// worker tasks log from their threads.
class LogCapture : public ILogger {
public:
    LogCapture() {
        EzDebug::SetLogger(this);
        token = platform::Debug::AddReceiver(
            [this](const std::string& m, const std::string&, platform::LogType t) { Add(m, t); });
    }
    ~LogCapture() override {
        platform::Debug::RemoveReceiver(token);
        EzDebug::SetLogger(nullptr);
    }
    void Log(const std::string& message, const std::string&, LogType type) override { Add(message, type); }
    void Release() override {}

    int Count(const std::string& part) {
        std::lock_guard<std::mutex> g(lock);
        int n = 0;
        for (auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::string Find(const std::string& part) {
        std::lock_guard<std::mutex> g(lock);
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return l;
        return {};
    }

private:
    void Add(const std::string& m, LogType) {
        std::lock_guard<std::mutex> g(lock);
        lines.push_back(m);
    }
    std::mutex lock;
    std::vector<std::string> lines;
    int token = 0;
};

// Runs frames (and the executors' main-thread completions) until `done`
// answers true or the bounded real-time limit passes; false on the limit.
inline bool RunFramesUntil(platform::Engine& engine, const std::function<bool()>& done,
                           std::chrono::milliseconds limit = 10s) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        engine.Step();
        AsynExecWorker::Instance().UpdateDone();
        std::this_thread::yield();
    }
    return true;
}

// A fresh folder under the temporary directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / ("qoro_net_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

}  // namespace nettest
