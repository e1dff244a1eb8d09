#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Png.h"
#include "platform/web/Http.h"

namespace platform {

// The engine's frame-driven web request: sent with SendWebRequest, it makes
// progress while the frame loop polls `isDone()` (the transfers of all
// requests advance together, at most once a frame) and never blocks. Main
// thread only. Destroying a request aborts it.
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    WebRequest(std::string url, std::string method);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A GET whose reply is decoded as a picture into `texture()`. Only such
    // a request may read a local "file://" url, and only when allowed.
    static std::unique_ptr<WebRequest> GetTexture(std::string url, bool allowFileUrl = false);

    // Throws std::invalid_argument for a field that could break the request
    // head (line breaks, a name that is no token), and once sent.
    void SetRequestHeader(const std::string& name, const std::string& value);
    // The raw body and its Content-Type (none when empty).
    void SetUploadData(std::vector<uint8_t> data, std::string contentType);
    // Whole seconds for the whole exchange; 0 for the default limit of
    // WebSettings. Connecting and stalls are limited whatever this is, and so
    // is the reply body (WebSettings); a longer body is a ConnectionError.
    void set_timeout(int seconds) {
        timeout_ = seconds < 0 ? 0 : seconds;
        timeoutMs_ = timeout_ * 1000;
    }
    int timeout() const { return timeout_; }
    // The same limit in milliseconds, kept as given (timeout() reads its
    // whole seconds).
    void set_timeoutMs(int ms) {
        timeoutMs_ = ms < 0 ? 0 : ms;
        timeout_ = timeoutMs_ / 1000;
    }
    int timeoutMs() const { return timeoutMs_; }

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const HttpHeaderList& requestHeaders() const { return requestHeaders_; }

    void SendWebRequest();
    bool isDone();
    Result result() const { return result_; }
    // A status of 400 or above is a protocol error; a reply cut inside its
    // head, a head over its limit and a redirect from https to http are
    // connection errors.
    int64_t responseCode() const { return responseCode_; }
    // Empty while in progress and on success.
    const std::string& error() const { return error_; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const {
        return FindHeader(responseHeaders_, name);
    }
    const HttpHeaderList& responseHeaders() const { return responseHeaders_; }
    const std::vector<uint8_t>& data() const { return data_; }
    std::string text() const { return {data_.begin(), data_.end()}; }
    // The decoded picture of a texture request once it succeeded, else null.
    std::shared_ptr<const Bitmap> texture() const { return texture_; }

    void Abort();

    // Advances every transfer in flight now; the frame loop's polling calls
    // it, so callers rarely need to.
    static void PumpAll();
    // Requests started and not yet finished or aborted.
    static int InFlightCount();

private:
    struct Transfer;
    void Finish(Result r, std::string error);
    void Complete(int curlCode);
    void TimeOut();
    void LoadFile();
    static void Pump(bool force);

    std::string url_, method_;
    HttpHeaderList requestHeaders_;
    std::optional<std::vector<uint8_t>> upload_;
    std::string uploadType_;
    int timeout_ = 0;
    int timeoutMs_ = 0;
    int limitMs_ = 0;  // the limit the transfer runs under
    std::chrono::steady_clock::time_point startedAt_{};
    bool textureMode_ = false;
    bool allowFileUrl_ = false;
    bool sent_ = false;
    Result result_ = Result::InProgress;
    int64_t responseCode_ = 0;
    std::string error_;
    HttpHeaderList responseHeaders_;
    std::vector<uint8_t> data_;
    std::shared_ptr<const Bitmap> texture_;
    std::unique_ptr<Transfer> transfer_;
    bool fileLoadPending_ = false;
};

}  // namespace platform
