#include "assets/PatcherHttp.h"

#include <memory>

#include "platform/web/WebClient.h"

namespace {

class WebPatcherHttp : public PatcherHttp {
  public:
    int64_t Head(const std::string& url, int timeoutMs, std::string& error) override {
        platform::HttpRequest r;
        r.url = url;
        r.method = "HEAD";
        r.timeoutMs = r.readWriteTimeoutMs = timeoutMs;
        platform::HttpResult res = platform::WebClient::Send(r);
        if (!res.ok()) {
            error = res.error;
            return -1;
        }
        return res.response.status == 200 ? res.response.contentLength : -1;
    }

    Result Get(const std::string& url, int64_t offset, int timeoutMs, const BodySink& body) override {
        platform::HttpRequest r;
        r.url = url;
        r.timeoutMs = r.readWriteTimeoutMs = timeoutMs;
        r.rangeFrom = offset;
        r.onBody = [&body](int status, std::span<const uint8_t> bytes) { return body(status, bytes); };
        platform::HttpResult res = platform::WebClient::Send(r);
        return {res.ok(), res.response.status, res.error};
    }
};

}  // namespace

std::shared_ptr<PatcherHttp> PatcherHttp::Default() {
    return std::make_shared<WebPatcherHttp>();
}
