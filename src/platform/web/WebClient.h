#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/web/Http.h"

namespace platform {

// Why an exchange failed, by kind; `Other` is a failure that is not one of
// the network's (a url that is not HTTP, a malformed header).
enum class WebFailure {
    None,
    Other,
    NameResolutionFailure,
    ConnectFailure,
    Timeout,
    SendFailure,
    ReceiveFailure,
    SecureChannelFailure,
    TrustFailure,
    ProtocolError,
    RequestCanceled,
    // The reply body was longer than the request's limit.
    MessageLengthLimitExceeded,
    UnknownError,
};
// The kind's name ("Timeout"), or "" for None and Other.
const char* WebFailureName(WebFailure failure);

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaderList headers;
    // The body's type; empty sends no Content-Type.
    std::string contentType;
    // The body, either in memory or pulled from `bodyReader` (which answers the
    // bytes it put into the span, 0 at the end) for exactly `bodyLength`
    // bytes. With neither, a HEAD or GET sends nothing and any other method an
    // empty body with Content-Length 0.
    std::optional<std::vector<uint8_t>> body;
    std::function<size_t(std::span<uint8_t>)> bodyReader;
    int64_t bodyLength = 0;
    // The whole exchange: connecting, the request, the reply head and a reply
    // body kept in memory. Sending a body from `bodyReader` and taking one
    // into `onBody` do not count against it (files may be large): the stall
    // limit below holds those. Below 0: no limit, and the process-wide
    // connect limit (WebSettings).
    int timeoutMs = 100000;
    // The longest stall while sending or receiving (whole seconds, at least one).
    int readWriteTimeoutMs = 300000;
    // Above 0: ask for the bytes from this offset on.
    int64_t rangeFrom = 0;
    // Simultaneous exchanges with one server (scheme, host and port) across
    // the process; a request waits for a free slot. 0 or less: no limit.
    int connectionLimit = 0;
    // Takes the reply body piece by piece instead of keeping it; answering
    // false stops the exchange as cancelled.
    std::function<bool(int status, std::span<const uint8_t> bytes)> onBody;
    // The longest reply body taken; a longer one fails the exchange as
    // MessageLengthLimitExceeded. 0 or less: WebSettings' limit for bodies
    // kept in memory, or for bodies given to `onBody`.
    int64_t maxBodyBytes = 0;
};

struct HttpResponse {
    int status = 0;
    HttpHeaderList headers;
    std::vector<uint8_t> body;   // empty when the request had a body sink
    int64_t contentLength = -1;  // from the reply head; -1 when unknown
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }
};

struct HttpResult {
    WebFailure failure = WebFailure::None;
    std::string error;
    HttpResponse response;
    // A reply came, whatever its status.
    bool ok() const { return failure == WebFailure::None; }
};

// The blocking HTTP client: one exchange per call on the calling thread,
// never through a proxy, following redirects between http and https urls
// only and never from https back to http. A reply counts once its head is
// whole; one cut short or over its announced length is a ReceiveFailure,
// and a failed exchange keeps no body. Safe to call from several threads at
// once.
class WebClient {
public:
    static HttpResult Send(const HttpRequest& request);
};

}  // namespace platform
