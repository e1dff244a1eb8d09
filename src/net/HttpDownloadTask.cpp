#include "net/HttpDownloadTask.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "framework/EzDebug.h"
#include "net/WebFailureText.h"
#include "platform/web/WebClient.h"

namespace {
constexpr size_t kChunk = 4096;
}

HttpDownloadTask::HttpDownloadTask(std::string url_, std::string savePath_, int32_t timeOut_, MsgCallback callback)
    : WebCbTask(std::move(callback)), url(std::move(url_)), savePath(std::move(savePath_)), timeOut(timeOut_) {}

void HttpDownloadTask::Execute() {
    // The body goes into a file beside the target, which takes its place only
    // once the whole reply is in: a failure leaves the target as it was.
    const std::string partPath = savePath + ".download";
    std::ofstream file(partPath, std::ios::binary | std::ios::trunc);
    platform::HttpResult res;
    bool written = false;
    if (!file) {
        res.failure = platform::WebFailure::Other;
        res.error = "cannot write " + partPath;
    } else {
        platform::HttpRequest req;
        req.url = url;
        if (timeOut > 0) req.timeoutMs = timeOut;  // else the client's own limit
        req.connectionLimit = HttpClientSettings::ConnectionLimit();
        bool writeFailed = false;
        req.onBody = [&](int status, std::span<const uint8_t> bytes) {
            if (status != 200) return true;  // drained, never written
            for (size_t at = 0; at < bytes.size(); at += kChunk) {
                size_t n = std::min(kChunk, bytes.size() - at);
                file.write(reinterpret_cast<const char*>(bytes.data() + at), static_cast<std::streamsize>(n));
            }
            writeFailed = !file;
            return !writeFailed;
        };
        res = platform::WebClient::Send(req);
        if (writeFailed) res.error = "cannot write " + partPath;
        WebFailureText::ProtocolFailure(res);
        if (res.ok() && res.response.status == 200) {
            file.close();
            std::error_code ec;
            if (file) std::filesystem::rename(partPath, savePath, ec);
            if (file && !ec) {
                written = true;
                msg.SetSuccess();
            } else {
                res = {platform::WebFailure::Other, "cannot write " + savePath, {}};
            }
        }
    }
    file.close();
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(partPath, ignored);
    }
    if (!res.ok()) {
        msg.SetErrorCode(-1, res.error);
        EzDebug::LogWarning("DownloadFile {0}:err {1}", url, res.error);
    }
    WebCbTask::Execute();
}
