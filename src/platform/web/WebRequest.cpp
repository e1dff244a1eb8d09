/*
 * Runs web requests on one shared curl multi handle that moves forward when it is polled, without
 * threads. SendWebRequest sets up a transfer, or marks a file load, and puts the request on the
 * shared active list. Pump then loads the files, lets curl move bytes, hands finished transfers to
 * Complete and overdue ones to TimeOut. These paths all end in Finish, which stores the result and
 * takes the request off the list. The shared state has no lock, so it relies on calls from a
 * single thread.
 */
#include "platform/web/WebRequest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/text/Format.h"
#include "platform/web/CurlSupport.h"
#include "platform/web/WebSettings.h"

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";

// `active` holds plain pointers and owns nothing: a request must leave the list before it dies.
// `lastEngine` and `lastFrame` name the frame of the latest pump.
struct Shared {
    CURLM* multi = nullptr;
    std::vector<WebRequest*> active;
    const Engine* lastEngine = nullptr;
    int lastFrame = -1;
};

Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

// curl keeps pointers into this object (error buffer, head collector, write target), so it lives
// on the heap at a fixed address and its easy handle must leave the multi handle before it is
// destroyed.
struct WebRequest::Transfer {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{curl_easy_init(), curl_easy_cleanup};
    curl::HeaderList headers;
    curl::HeadCollector head;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::vector<uint8_t>* body = nullptr;
    int64_t maxBody = 0;
    bool tooLarge = false;

    // Answering fewer bytes than were offered makes curl fail the transfer; `tooLarge` tells
    // Complete that the limit was the cause. With a limit of 10 and 8 bytes held, a piece of 2
    // still fits, while a piece of 3 is refused whole.
    static size_t Collect(char* data, size_t size, size_t count, void* p) {
        auto& t = *static_cast<Transfer*>(p);
        size_t n = size * count;
        if (static_cast<int64_t>(t.body->size() + n) > t.maxBody) {
            t.tooLarge = true;
            return 0;
        }
        t.body->insert(t.body->end(), data, data + n);
        return n;
    }
};

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

// The active list and curl's private pointer both refer to this object, so both must let go of it
// first.
WebRequest::~WebRequest() { Abort(); }

std::unique_ptr<WebRequest> WebRequest::GetTexture(std::string url, bool allowFileUrl) {
    auto r = std::make_unique<WebRequest>(std::move(url), "GET");
    r->textureMode_ = true;
    r->allowFileUrl_ = allowFileUrl;
    return r;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) throw std::logic_error("request header set after the request was sent");
    if (!IsValidHeader(name, value)) throw std::invalid_argument("invalid request header: " + name);
    requestHeaders_.emplace_back(name, value);
}

void WebRequest::SetUploadData(std::vector<uint8_t> data, std::string contentType) {
    if (sent_) throw std::logic_error("upload data set after the request was sent");
    if (!contentType.empty() && !IsValidHeader("Content-Type", contentType))
        throw std::invalid_argument("invalid content type");
    // Even empty data engages `upload_`, which sends a GET or HEAD down the body branch of
    // SendWebRequest.
    upload_ = std::move(data);
    uploadType_ = std::move(contentType);
}

void WebRequest::SendWebRequest() {
    if (sent_) throw std::logic_error("a web request is sent once");
    sent_ = true;
    auto& s = shared();
    if (url_.starts_with(kFileScheme)) {
        // Completed by the next pump, like any transfer.
        fileLoadPending_ = true;
        s.active.push_back(this);
        return;
    }
    // The method is checked as if it were a header name, since it goes into the request line,
    // which a space or line break would split.
    if (method_.empty() || !IsValidHeader(method_, "")) {
        Finish(Result::ConnectionError, "invalid method: " + method_);
        return;
    }

    curl::GlobalInit();
    if (!s.multi) s.multi = curl_multi_init();
    transfer_ = std::make_unique<Transfer>();
    CURL* e = transfer_->easy.get();
    if (!e || !s.multi) {
        transfer_.reset();
        Finish(Result::ConnectionError, "cannot make a web request");
        return;
    }
    curl::SetUpRequest(e, url_, transfer_->errorBuffer, 32);
    // Lets Pump find the request again from the easy handle of a finished transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    // The pump holds the request to its limit. Without a caller's limit a
    // request still ends: a trickle that keeps clear of the stall limit
    // would otherwise run for ever.
    limitMs_ = timeoutMs_ > 0 ? timeoutMs_ : WebSettings::RequestTimeoutMs();
    // The clock starts at sending, so time spent waiting for the first poll counts too.
    startedAt_ = std::chrono::steady_clock::now();
    curl::LimitWaits(e, WebSettings::ConnectTimeoutMs(), WebSettings::StallTimeoutMs());
    curl::VerifyPeer(e);
    // The reply goes straight into the request's own member, whose address holds because a
    // WebRequest can be neither copied nor moved.
    transfer_->body = &data_;
    transfer_->maxBody = WebSettings::MaxBodyBytes();
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, curl::HeaderCallback);
    transfer_->head.easy = e;
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer_->head);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Transfer::Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, transfer_.get());

    auto& headers = transfer_->headers;
    for (auto& [name, value] : requestHeaders_) headers.Add(name, value);
    // For larger bodies curl may send Expect: 100-continue and wait for the server's go-ahead;
    // without the field there is no such pause.
    headers.Remove("Expect");
    // NOBODY keeps curl from waiting for a body. No length limit is set here, as a HEAD reply may
    // announce the length of a body that never follows.
    if (method_ == "HEAD" && !upload_) {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (method_ == "GET" && !upload_) {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl::LimitAnnouncedLength(e, transfer_->maxBody);
    } else {
        curl::LimitAnnouncedLength(e, transfer_->maxBody);
        static const char kEmpty[] = "";
        // curl does not copy this body, so `upload_` must stay unchanged until the transfer ends;
        // SetUploadData throws once sent for that reason. The pointer is never null, because curl
        // would then ask a read callback for the body.
        const char* body = upload_ && !upload_->empty() ? reinterpret_cast<const char*>(upload_->data()) : kEmpty;
        // The size is given outright, so curl does not measure the body as text and stop at its
        // first zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload_ ? upload_->size() : 0));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body);
        // POSTFIELDS makes the request a POST; for a PUT, say, this replaces just the name in the
        // request line.
        if (method_ != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method_.c_str());
        // Left alone, curl would label the body as a url-encoded form.
        if (uploadType_.empty()) headers.Remove("Content-Type");
        else headers.Add("Content-Type", uploadType_);
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        transfer_.reset();
        Finish(Result::ConnectionError, "cannot start a web request");
        return;
    }
    s.active.push_back(this);
}

// Before sending this answers false without pumping. The result is read again after the pump,
// which may have just finished this request.
bool WebRequest::isDone() {
    if (result_ == Result::InProgress && sent_) Pump(false);
    return result_ != Result::InProgress;
}

void WebRequest::PumpAll() { Pump(true); }

int WebRequest::InFlightCount() { return static_cast<int>(shared().active.size()); }

void WebRequest::Pump(bool force) {
    auto& s = shared();
    const Engine* engine = Engine::Current();
    int frame = Time::frameCount();
    // When three requests are polled in one frame, the first call advances all of them and the
    // other two return here. Without an engine there are no frames to compare, so each poll pumps.
    if (!force && engine && engine == s.lastEngine && frame == s.lastFrame) return;
    s.lastEngine = engine;
    s.lastFrame = frame;

    // Snapshot: finishing a request takes it off the list.
    std::vector<WebRequest*> files;
    for (auto* r : s.active)
        if (r->fileLoadPending_) files.push_back(r);
    for (auto* r : files) r->LoadFile();

    if (!s.multi) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        WebRequest* r = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &r);
        // Complete removes the handle from the multi handle, after which `m` is no longer valid;
        // the result code is therefore passed by value and `m` is not touched again.
        if (r) r->Complete(m->data.result);
    }
    // Checked after the completions, so a transfer that finished in this pump counts as finished
    // even when past its limit. The late ones are gathered first because TimeOut shrinks `active`.
    auto now = std::chrono::steady_clock::now();
    std::vector<WebRequest*> late;
    for (auto* r : s.active)
        if (r->transfer_ && now - r->startedAt_ >= std::chrono::milliseconds(r->limitMs_)) late.push_back(r);
    for (auto* r : late) r->TimeOut();
}

void WebRequest::TimeOut() {
    curl_multi_remove_handle(shared().multi, transfer_->easy.get());
    transfer_.reset();
    data_.clear();
    data_.shrink_to_fit();
    Finish(Result::ConnectionError, curl::TimeoutText(limitMs_));
}

// Everything needed from the transfer (status, headers, error text) is taken out before it is
// destroyed, and only then is the outcome judged.
void WebRequest::Complete(int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    CURL* e = transfer_->easy.get();
    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    responseHeaders_ = std::move(transfer_->head.headers);
    curl::HeadFault fault = transfer_->head.Fault(code, status);
    std::string error;
    // The order matters: a body refused by Collect also reaches here as a curl write error, whose
    // text would hide the real reason.
    if (fault != curl::HeadFault::None) {
        error = curl::HeadFaultText(fault);
    } else if (transfer_->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        error = curl::TooLargeText(transfer_->maxBody);
    } else if (code != CURLE_OK) {
        error = curl::ErrorText(code, transfer_->errorBuffer);
    }
    curl_multi_remove_handle(shared().multi, e);
    transfer_.reset();

    if (!error.empty()) {
        // What came of a failed exchange is no reply anyone can use.
        data_.clear();
        data_.shrink_to_fit();
        return Finish(Result::ConnectionError, error);
    }
    // The body is kept, so a caller can still read an error page through data() or text(). A 404
    // ends here, before any attempt to decode it as a picture.
    if (status >= 400) {
        const char* name = HttpStatusName(static_cast<int>(status));
        return Finish(Result::ProtocolError, Format("HTTP {0} {1}", static_cast<int64_t>(status), name ? name : ""));
    }
    if (textureMode_) {
        auto picture = PngDecode(data_);
        if (!picture) return Finish(Result::DataProcessingError, picture.error());
        texture_ = std::make_shared<const Bitmap>(std::move(picture).value());
    }
    Finish(Result::Success, {});
}

// The flag is cleared first so that no later pump loads the file again. There is no check of
// `textureMode_`, as only GetTexture can set `allowFileUrl_`.
void WebRequest::LoadFile() {
    fileLoadPending_ = false;
    if (!allowFileUrl_) return Finish(Result::ConnectionError, "file urls are not served here: " + url_);
    std::string path = url_.substr(kFileScheme.size());
    std::ifstream in(path, std::ios::binary);
    if (!in) return Finish(Result::ConnectionError, "cannot read " + path);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Finish(Result::ConnectionError, "cannot read " + path);
    responseCode_ = 200;
    auto picture = PngDecode(data_);
    if (!picture) return Finish(Result::DataProcessingError, picture.error());
    texture_ = std::make_shared<const Bitmap>(std::move(picture).value());
    Finish(Result::Success, {});
}

// Also serves requests that failed before joining the list, for which the erase does nothing.
// Loops over `active` must not call this directly, since it changes the list.
void WebRequest::Finish(Result r, std::string error) {
    result_ = r;
    error_ = std::move(error);
    std::erase(shared().active, this);
}

// May be called at any time: a finished request keeps its result, and one not yet sent stays
// unsent and can still be sent.
void WebRequest::Abort() {
    fileLoadPending_ = false;
    if (transfer_) {
        curl_multi_remove_handle(shared().multi, transfer_->easy.get());
        transfer_.reset();
    }
    if (result_ == Result::InProgress && sent_) Finish(Result::ConnectionError, "Request aborted");
    else std::erase(shared().active, this);
}

}  // namespace platform
