// Serves a folder on 127.0.0.1 from a thread of the test, until destroyed,
// and names it in a content folder.
#pragma once
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "QoroChild.h"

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

// Points a content folder's settings at the server on `port`.
inline void NameContentServer(const std::filesystem::path& content, int port) {
    WriteAll(content / "settings.json",
             R"({ "catalogLocations": [ { "id": "MainCatalog", "internalId": "catalog.json" },)"
             R"( { "id": "CatalogHash", "internalId": "{RuntimePath}/catalog.hash" } ],)"
             R"( "remoteLoadPath": "http://127.0.0.1:)" +
                 std::to_string(port) + R"(" })");
}

}  // namespace qoro_test
