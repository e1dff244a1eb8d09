#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Msg;
class VarnoCbTask;

// Result callbacks of the networking tasks; they run on the main thread.
using MsgCallback = std::function<void(const Msg&)>;
using IpCallback = std::function<void(const std::optional<std::string>& ip)>;

// What a file upload is made from.
struct UploadFileArgs {
    std::string url;
    std::string uploadFile;  // path of the file sent
    std::string fileKey;     // form field name of the file
    std::string saveName;    // file name announced in the form
    bool addInfo = false;
    bool compress = false;
    std::string contentType;
    std::vector<std::string> header;  // extra form fields as name/value pairs
    int timeOut = 10000;              // milliseconds
    MsgCallback cb;
};

// Makes the networking tasks that the executor registry runs. The networking
// subsystem fills it in; while a maker is unset, or makes no task, the
// registry operation that needs it does nothing.
struct WebTaskFactory {
    std::function<std::shared_ptr<VarnoCbTask>(UploadFileArgs)> upLoad;
    std::function<std::shared_ptr<VarnoCbTask>(const std::string& url, bool ipv6, IpCallback)> getIp;
    std::function<std::shared_ptr<VarnoCbTask>(const std::string& url, const std::string& savePath, int timeOut,
                                               MsgCallback)>
        download;
    std::function<std::shared_ptr<VarnoCbTask>(const std::string& url, const std::string& method, MsgCallback)>
        webTask;
};

// Process-wide settings of the blocking HTTP client.
class HttpClientSettings {
public:
    // Simultaneous connections per server; 0 leaves the client's own default.
    static int ConnectionLimit() { return connectionLimit_.load(); }
    static void SetConnectionLimit(int limit) { connectionLimit_.store(limit); }

private:
    static inline std::atomic<int> connectionLimit_{0};
};
