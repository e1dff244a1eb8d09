/*
 * Carries out one HTTP exchange per call, blocking the caller until it ends. The request is
 * checked and translated into options of a libcurl easy handle, then waits for a free slot for its
 * server and is driven by a loop that enforces the time-out. Callbacks feed the request body and
 * take the reply through a per-call transfer record, where they also note why they stopped. Those
 * notes are read before libcurl's own code when the failure is chosen. The slot counts are the
 * only state here that calls share.
 */
#include "platform/web/WebClient.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/text/Format.h"
#include "platform/web/CurlSupport.h"
#include "platform/web/WebSettings.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Exchanges in flight per server, shared by every thread.
class ServerSlots {
public:
    // A function-local static: built on first use, and that by one thread even if several arrive
    // together.
    static ServerSlots& Get() {
        static ServerSlots s;
        return s;
    }
    void Acquire(const std::string& server, int limit) {
        std::unique_lock<std::mutex> g(lock_);
        // Waits with no time limit. The limit is the caller's, not the server's: with two
        // exchanges running, a caller with limit 2 waits while one with limit 3 goes on. Zero or
        // less does not wait but is still counted below.
        freed_.wait(g, [&] { return limit <= 0 || inUse_[server] < limit; });
        ++inUse_[server];
    }
    void Release(const std::string& server) {
        {
            std::lock_guard<std::mutex> g(lock_);
            // Dropping the entry at zero keeps the map from growing with each server ever
            // contacted.
            if (--inUse_[server] <= 0) inUse_.erase(server);
        }
        // Waiters for all servers share one condition, so waking just one could pick a thread
        // whose own server is still full.
        freed_.notify_all();
    }

private:
    std::mutex lock_;
    std::condition_variable freed_;
    std::map<std::string, int> inUse_;
};

// Ties a slot to a scope, so it is given back on every way out. Copying is barred because each
// copy would release the same slot again.
class SlotGuard {
public:
    SlotGuard(std::string server, int limit) : server_(std::move(server)) { ServerSlots::Get().Acquire(server_, limit); }
    ~SlotGuard() { ServerSlots::Get().Release(server_); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

private:
    std::string server_;
};

// "scheme://host:port" of an http or https url, or none.
std::optional<std::string> ServerOf(const std::string& url) {
    // curl's own parser is used, so the key is built from the same reading of the url as the
    // transfer's.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), curl_url_cleanup);
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
        // Copied because the text belongs to libcurl and is freed on the next line.
        std::string s = text;
        curl_free(text);
        return s;
    };
    auto scheme = part(CURLUPART_SCHEME, 0);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    auto host = part(CURLUPART_HOST, 0);
    // The flag fills in the scheme's port, so an https url without a port and one with port 443
    // share one key and one limit.
    auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!host || host->empty() || !port) return std::nullopt;
    return *scheme + "://" + *host + ":" + *port;
}

// A method follows the same character rule as a header name; the empty value adds no condition.
bool IsToken(std::string_view s) { return !s.empty() && IsValidHeader(s, ""); }

// The state of one exchange, passed to the callbacks by pointer. It refers to the request and the
// response without owning them, so both must outlive the transfer.
struct Transfer {
    const HttpRequest& req;
    CURL* easy = nullptr;
    HttpResponse& response;
    curl::HeadCollector head;
    size_t bodyPos = 0;
    // The announced body length, against which Left judges whether the upload is finished.
    int64_t uploadTotal = 0;
    Clock::time_point start{};
    // Sending a streamed body does not draw on the time-out: it may be large.
    bool sent = false;
    // Time spent uploading a streamed body, taken off the elapsed time; it stops growing once sent
    // is set.
    Clock::duration sendTime{};
    // This and the two other stop flags record who ended the transfer, which libcurl's result code
    // alone does not tell.
    bool timedOut = false;
    bool sinkStopped = false;
    // The most body bytes taken, 0 for no limit; over it the exchange stops.
    int64_t maxBody = 0;
    int64_t received = 0;
    bool tooLarge = false;

    // What is left of the request's time-out, or none when nothing counts
    // against it any more (no time-out, or a streamed body is coming: the
    // stall limit holds that one).
    std::optional<Clock::duration> Left(Clock::time_point now) {
        // A negative time-out means none. With a body receiver, the time-out covers the exchange
        // only until the reply's head is complete.
        if (req.timeoutMs < 0 || (req.onBody && head.complete)) return std::nullopt;
        if (req.bodyReader && !sent) {
            curl_off_t pretransfer = 0, uploaded = 0;
            curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
            // Zero means the connection is not ready for sending yet, so connecting and the
            // handshake still draw on the time-out.
            if (pretransfer > 0) {
                // With a time-out of 5000 ms, 200 ms to get ready and now 3200 ms after the start,
                // sendTime is 3000 ms. Only 200 ms count as used, and 4800 ms are left.
                sendTime = now - start - std::chrono::microseconds(pretransfer);
                sent = uploaded >= uploadTotal;
            }
        }
        return std::chrono::milliseconds(req.timeoutMs) - (now - start - sendTime);
    }
};

// libcurl's source for the request body. A reader takes precedence over a stored body, and
// returning 0 tells libcurl that the body has ended.
size_t ReadBody(char* buf, size_t size, size_t count, void* p) {
    auto& t = *static_cast<Transfer*>(p);
    std::span<uint8_t> room(reinterpret_cast<uint8_t*>(buf), size * count);
    if (t.req.bodyReader) return t.req.bodyReader(room);
    if (!t.req.body) return 0;
    const auto& body = *t.req.body;
    // bodyPos does not pass the body's size, so the subtraction cannot wrap; at the end it gives
    // 0.
    size_t n = std::min(room.size(), body.size() - t.bodyPos);
    std::memcpy(room.data(), body.data() + t.bodyPos, n);
    t.bodyPos += n;
    return n;
}

// Returning fewer bytes than were given makes libcurl abort the transfer, so both early exits
// return 0 after setting their flag.
size_t WriteBody(char* data, size_t size, size_t count, void* p) {
    auto& t = *static_cast<Transfer*>(p);
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data), size * count);
    t.received += static_cast<int64_t>(bytes.size());
    // Counted before anything is stored: with a limit of 100 and 80 bytes taken, a chunk of 30
    // makes 110 and is refused whole. A total equal to the limit is accepted.
    if (t.maxBody > 0 && t.received > t.maxBody) {
        t.tooLarge = true;
        return 0;
    }
    if (!t.req.onBody) {
        t.response.body.insert(t.response.body.end(), bytes.begin(), bytes.end());
        return bytes.size();
    }
    long status = 0;
    // The status goes along with each chunk, so the receiver can tell an error page from the
    // content it wanted.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (t.req.onBody(static_cast<int>(status), bytes)) return bytes.size();
    t.sinkStopped = true;
    return 0;
}

// Runs the transfer to its end, stopping it when the time-out runs out.
CURLcode Perform(Transfer& t) {
    // A multi handle of its own for this one transfer, because curl_easy_perform would not hand
    // control back to check the time-out.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), t.easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_RECV_ERROR;
            break;
        }
        int queued = 0;
        CURLMsg* m = curl_multi_info_read(multi.get(), &queued);
        // Tested before the time-out, so a transfer that has just finished is not reported as
        // late.
        if (m && m->msg == CURLMSG_DONE) {
            code = m->data.result;
            break;
        }
        auto left = t.Left(Clock::now());
        if (left && *left <= Clock::duration::zero()) {
            t.timedOut = true;
            code = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        // libcurl's own timers (connect, stall) shorten the wait as needed.
        auto ms = left ? std::chrono::ceil<std::chrono::milliseconds>(*left).count() : 1000;
        // Returns early on socket activity. Rounding up and the minimum of 1 ms keep a remainder
        // such as 0.3 ms from becoming a busy loop; the maximum of 1000 ms makes sure that Left is
        // asked again at least about once a second.
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::clamp<int64_t>(ms, 1, 1000)), nullptr);
    }
    // Must happen before the multi handle is cleaned up and before the caller frees the easy
    // handle.
    curl_multi_remove_handle(multi.get(), t.easy);
    return code;
}

// Maps libcurl's codes for failures that the transfer did not flag itself. The write error caused
// by WriteBody has no case here, as Send looks at the flags first.
WebFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return WebFailure::NameResolutionFailure;
        case CURLE_COULDNT_CONNECT: return WebFailure::ConnectFailure;
        case CURLE_OPERATION_TIMEDOUT: return WebFailure::Timeout;
        case CURLE_SEND_ERROR:
        case CURLE_READ_ERROR:
        case CURLE_ABORTED_BY_CALLBACK: return WebFailure::SendFailure;
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING: return WebFailure::ReceiveFailure;
        case CURLE_SSL_CONNECT_ERROR: return WebFailure::SecureChannelFailure;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE: return WebFailure::TrustFailure;
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_WEIRD_SERVER_REPLY: return WebFailure::ProtocolError;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return WebFailure::Other;
        default: return WebFailure::UnknownError;
    }
}

// For requests turned down before any transfer: the response keeps its default values.
HttpResult Fail(WebFailure failure, std::string error) {
    HttpResult r;
    r.failure = failure;
    r.error = std::move(error);
    return r;
}

}  // namespace

// Other has no name and gives an empty string just as None does, so an empty name does not prove
// success.
const char* WebFailureName(WebFailure failure) {
    switch (failure) {
        case WebFailure::None:
        case WebFailure::Other: return "";
        case WebFailure::NameResolutionFailure: return "NameResolutionFailure";
        case WebFailure::ConnectFailure: return "ConnectFailure";
        case WebFailure::Timeout: return "Timeout";
        case WebFailure::SendFailure: return "SendFailure";
        case WebFailure::ReceiveFailure: return "ReceiveFailure";
        case WebFailure::SecureChannelFailure: return "SecureChannelFailure";
        case WebFailure::TrustFailure: return "TrustFailure";
        case WebFailure::ProtocolError: return "ProtocolError";
        case WebFailure::RequestCanceled: return "RequestCanceled";
        case WebFailure::MessageLengthLimitExceeded: return "MessageLengthLimitExceeded";
        case WebFailure::UnknownError: return "UnknownError";
    }
    return "";
}

// Everything that goes into the request head is checked before libcurl is set up, so a bad request
// fails without taking a slot or opening a connection.
HttpResult WebClient::Send(const HttpRequest& req) {
    auto server = ServerOf(req.url);
    if (!server) return Fail(WebFailure::Other, "not an HTTP url: " + req.url);
    if (!IsToken(req.method)) return Fail(WebFailure::Other, "invalid method: " + req.method);
    for (auto& [name, value] : req.headers)
        if (!IsValidHeader(name, value)) return Fail(WebFailure::Other, "invalid header: " + name);
    // The content type travels in its own member, outside the header list, and so needs its own
    // check.
    if (!req.contentType.empty() && !IsValidHeader("Content-Type", req.contentType))
        return Fail(WebFailure::Other, "invalid content type");

    curl::GlobalInit();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) return Fail(WebFailure::UnknownError, "cannot make an HTTP request");
    CURL* e = easy.get();

    HttpResult result;
    // The transfer writes straight into result.response, so result has to stay in place until the
    // exchange is over.
    Transfer t{.req = req, .easy = e, .response = result.response, .head = {}};
    t.head.easy = e;
    // libcurl writes its message here during the transfer; it stays empty when there is none, and
    // ErrorText receives it with the code.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl::HeaderList headers;
    for (auto& [name, value] : req.headers) headers.Add(name, value);
    headers.Remove("Expect");

    curl::SetUpRequest(e, req.url, errorBuffer, 50);
    // Without a time-out of its own the request still gets a bound on connecting, taken from the
    // settings.
    curl::LimitWaits(e, req.timeoutMs >= 0 ? req.timeoutMs : WebSettings::ConnectTimeoutMs(), req.readWriteTimeoutMs);
    curl::VerifyPeer(e);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, curl::HeaderCallback);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.head);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    std::string range;
    if (req.rangeFrom > 0) {
        // An open-ended range: 500 gives "500-", everything from byte 500 on. Zero asks for the
        // whole content and sends no range.
        range = std::to_string(req.rangeFrom) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    }

    bool hasBody = req.body.has_value() || static_cast<bool>(req.bodyReader);
    // The request's own limit wins; otherwise the setting depends on whether the reply is streamed
    // to a receiver or collected in memory.
    if (req.maxBodyBytes > 0) t.maxBody = req.maxBodyBytes;
    else t.maxBody = req.onBody ? WebSettings::MaxStreamedBytes() : WebSettings::MaxBodyBytes();
    // Tells libcurl not to wait for a body, which a reply to HEAD lacks even if it announces a
    // length. A HEAD or GET that carries a body takes the last branch instead.
    if (req.method == "HEAD" && !hasBody) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (req.method == "GET" && !hasBody) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl::LimitAnnouncedLength(e, t.maxBody);
    } else {
        // Lets an announced length over the limit end the exchange early; WriteBody still counts
        // the bytes for replies that announce none.
        curl::LimitAnnouncedLength(e, t.maxBody);
        // The same precedence as in ReadBody, so the announced length fits the source used. A
        // method such as DELETE without a body announces 0.
        t.uploadTotal = req.bodyReader ? req.bodyLength : req.body ? static_cast<int64_t>(req.body->size()) : 0;
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.uploadTotal));
        curl_easy_setopt(e, CURLOPT_READFUNCTION, ReadBody);
        curl_easy_setopt(e, CURLOPT_READDATA, &t);
        // Replaces only the method word; libcurl still treats the exchange as a POST and sends the
        // body that way.
        if (req.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        // libcurl labels a POST body as a URL-encoded form by default, which would be wrong for a
        // body whose type the caller left open.
        if (req.contentType.empty()) headers.Remove("Content-Type");
    }
    if (!req.contentType.empty()) headers.Add("Content-Type", req.contentType);
    // libcurl keeps the pointer and does not copy the list, so this comes after the last change to
    // headers, which must live until the transfer ends.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    CURLcode code;
    {
        SlotGuard slot(*server, req.connectionLimit);
        // Started after the slot is taken, so waiting for other exchanges does not use up the
        // time-out. The slot is released at the end of this block, before the result is examined.
        t.start = Clock::now();
        code = Perform(t);
    }

    // Read after failures too, so a caller can see the status of a reply that broke off; it is 0
    // if none arrived.
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    // -1 stands for a reply that did not announce its length.
    curl_off_t length = -1;
    curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    result.response.status = static_cast<int>(status);
    result.response.contentLength = length;
    result.response.headers = std::move(t.head.headers);
    curl::HeadFault fault = t.head.Fault(code, status);
    // Both are needed: a transfer can end well for libcurl while its head is at fault. An HTTP
    // error status such as 404 is no failure here.
    if (code == CURLE_OK && fault == curl::HeadFault::None) return result;

    // From the most specific cause to the least: a fault in the head, then the reasons noted
    // during the transfer, and libcurl's code only when none of them applies.
    if (fault != curl::HeadFault::None) {
        result.failure = fault == curl::HeadFault::TooLarge   ? WebFailure::MessageLengthLimitExceeded
                         : fault == curl::HeadFault::Downgrade ? WebFailure::TrustFailure
                                                               : WebFailure::ReceiveFailure;
        result.error = curl::HeadFaultText(fault);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.failure = WebFailure::MessageLengthLimitExceeded;
        result.error = curl::TooLargeText(t.maxBody);
    } else if (t.timedOut) {
        result.failure = WebFailure::Timeout;
        result.error = curl::TimeoutText(req.timeoutMs);
    } else if (t.sinkStopped) {
        result.failure = WebFailure::RequestCanceled;
        result.error = "the reply's receiver stopped the exchange";
    } else {
        result.failure = FailureOf(code);
        result.error = curl::ErrorText(code, errorBuffer);
    }
    // Part of a reply is not the reply.
    result.response.body.clear();
    // clear alone keeps the capacity, so a large partial body would hold its memory as long as the
    // result lives. Status and headers stay.
    result.response.body.shrink_to_fit();
    return result;
}

}  // namespace platform
