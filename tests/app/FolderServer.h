// Serves a folder on 127.0.0.1 from a thread of the test, until destroyed.
#pragma once
#include <httplib.h>

#include <filesystem>
#include <thread>

namespace qoro_test {

class FolderServer {
  public:
    explicit FolderServer(const std::filesystem::path& folder) {
        server_.set_mount_point("/", folder.string());
        server_.set_keep_alive_max_count(1);  // no idle connections for stop() to wait out
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~FolderServer() {
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace qoro_test
