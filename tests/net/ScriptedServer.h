#pragma once
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetTestSupport.h"

namespace nettest {

// A raw TCP server on 127.0.0.1 that answers every connection with the same
// scripted bytes, however malformed, then closes it: replies cut inside
// their head, heads trickled a byte at a time. It keeps each request as it
// came (head and body) so tests see exactly what was sent. One connection at
// a time; a script step stops early when the client has gone or the server
// is being destroyed, so no test waits for a script to run out.
class ScriptedServer {
public:
    struct Step {
        std::string bytes;
        // Above 0: the bytes go out one by one, each after this pause.
        std::chrono::milliseconds eachByte{0};
    };

    explicit ScriptedServer(std::vector<Step> script) : script_(std::move(script)) {
        thread_ = std::thread([this] { Serve(); });
    }
    // A reply sent whole.
    explicit ScriptedServer(std::string reply) : ScriptedServer(std::vector<Step>{{std::move(reply)}}) {}
    ~ScriptedServer() {
        {
            std::lock_guard<std::mutex> g(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        ::shutdown(listener_.fd, SHUT_RDWR);
        thread_.join();
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string Url(const std::string& path) const { return listener_.Url(path); }
    // Each request received, head and body, in order.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> g(lock_);
        return requests_;
    }
    // Connections whose whole script went out before the client left.
    int Completed() const { return completed_; }
    int Connections() const { return connections_; }

private:
    void Serve() {
        for (;;) {
            int c = ::accept(listener_.fd, nullptr, nullptr);
            if (c < 0) return;
            ++connections_;
            timeval tv{5, 0};
            ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
            ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
            std::string request = ReadRequest(c);
            {
                std::lock_guard<std::mutex> g(lock_);
                requests_.push_back(request);
            }
            if (RunScript(c)) ++completed_;
            ::close(c);
        }
    }

    static std::string ReadRequest(int c) {
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos, length = 0;
        for (;;) {
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) break;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                auto at = data.find("\r\nContent-Length: ");
                if (at != std::string::npos && at < headEnd) length = std::stoul(data.substr(at + 18));
            }
        }
        return data;
    }

    // False when the client left or the server stopped first.
    bool RunScript(int c) {
        for (const auto& step : script_) {
            if (step.eachByte.count() <= 0) {
                if (!Send(c, step.bytes)) return false;
                continue;
            }
            for (char b : step.bytes) {
                std::unique_lock<std::mutex> g(lock_);
                if (wake_.wait_for(g, step.eachByte, [this] { return stop_; })) return false;
                g.unlock();
                if (!Send(c, std::string(1, b))) return false;
            }
        }
        return true;
    }

    static bool Send(int c, const std::string& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            ssize_t n = ::send(c, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<size_t>(n);
        }
        return true;
    }

    std::vector<Step> script_;
    SilentPort listener_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> requests_;
    std::atomic<int> completed_{0}, connections_{0};
    std::thread thread_;
};

}  // namespace nettest
