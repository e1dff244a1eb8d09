/*
 * Fetches web content in two ways, both driven by Poll on the caller's thread. Get keeps the body
 * in memory inside a WebRequest, while Download streams it through a libcurl multi handle into a
 * file and hashes it on the way. Poll advances the downloads first, then reports on the in-memory
 * fetches and answers those that are done. Finished work is moved out of the shared lists before
 * its callback runs, so an answer may start another fetch.
 */
#include "platform/addressables/WebRequestTransport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/codec/Hash.h"
#include "platform/web/CurlSupport.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebSettings.h"

namespace platform {

// One in-memory fetch; `reported` is the byte count at the last poll, so progress is not repeated
// while nothing new arrives.
struct WebRequestTransport::Fetch {
    std::unique_ptr<WebRequest> request;
    Progress progress;
    Done done;
    size_t reported = 0;
};

// One download into a file: libcurl hands each piece to Write, which hashes
// it and writes it at once.
struct WebRequestTransport::FileFetch {
    CURL* easy = nullptr;
    int fd = -1;
    std::string file;
    HashStream sha{HashStream::Kind::Sha256};
    // `reported` starts at -1, unlike `received`, so a download still running at a poll reports
    // once even before its first byte. A limit of 0 means no limit.
    int64_t received = 0, reported = -1, limit = 0;
    std::string writeError;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Progress progress;
    FileDone done;

    // The easy handle must already be off the multi handle when this runs; the transport's
    // destructor and PollFiles both see to that.
    ~FileFetch() {
        if (easy) curl_easy_cleanup(easy);
        if (fd >= 0) ::close(fd);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& f = *static_cast<FileFetch*>(self);
        size_t n = size * count;
        // The test comes before writing, so a piece that would cross the limit is refused whole:
        // with a limit of 100 and 90 received, 16 more bytes make 106 and none are written.
        // Returning 0 makes libcurl end the transfer with a write error.
        if (f.limit > 0 && f.received + static_cast<int64_t>(n) > f.limit) {
            f.writeError = curl::TooLargeText(f.limit);
            return 0;
        }
        for (size_t at = 0; at < n;) {
            ssize_t w = ::write(f.fd, data + at, n - at);
            // A signal may interrupt the call before anything is written, and a write may also
            // take just part of the piece; the loop carries on from `at` in both cases.
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                f.writeError = "cannot write " + f.file + ": " + std::strerror(errno);
                return 0;
            }
            at += static_cast<size_t>(w);
        }
        // Hash and count move on once the whole piece is written, so both describe the same bytes.
        f.sha.Update({reinterpret_cast<const uint8_t*>(data), n});
        f.received += static_cast<int64_t>(n);
        return n;
    }
};

// Defined here, where Fetch and FileFetch are complete types, because the lists own them through
// unique_ptr.
WebRequestTransport::WebRequestTransport() = default;

// Order matters: handles leave the multi handle, then clearing the list frees them, then the multi
// handle goes. Transfers still running are dropped without calling their callbacks.
WebRequestTransport::~WebRequestTransport() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (auto& f : files_)
        if (multi && f->easy) curl_multi_remove_handle(multi, f->easy);
    files_.clear();
    if (multi) curl_multi_cleanup(multi);
}

void WebRequestTransport::Get(const std::string& url, Progress progress, Done done) {
    auto f = std::make_unique<Fetch>();
    f->request = std::make_unique<WebRequest>(url, "GET");
    f->progress = std::move(progress);
    f->done = std::move(done);
    f->request->SendWebRequest();
    fetches_.push_back(std::move(f));
}

void WebRequestTransport::Download(const std::string& url, const std::string& file, Progress progress,
                                   FileDone done) {
    auto fail = [&done](std::string error) {
        FileReply r;
        r.error = std::move(error);
        if (done) done(std::move(r));
    };
    curl::GlobalInit();
    // Created on the first download and then shared by later ones.
    if (!multi_) multi_ = curl_multi_init();
    auto f = std::make_unique<FileFetch>();
    f->file = file;
    f->progress = std::move(progress);
    f->done = std::move(done);
    f->limit = WebSettings::MaxStreamedBytes();
    f->fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f->fd < 0) return fail("cannot create " + file + ": " + std::strerror(errno));
    f->easy = curl_easy_init();
    if (!f->easy || !multi_) return fail("cannot make a web request");
    CURL* e = f->easy;
    curl::SetUpRequest(e, url, f->errorBuffer, 32);
    curl::LimitWaits(e, WebSettings::ConnectTimeoutMs(), WebSettings::StallTimeoutMs());
    curl::VerifyPeer(e);
    curl::LimitAnnouncedLength(e, f->limit);
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, FileFetch::Write);
    // The raw pointer stays valid when the unique_ptr is moved between lists, because the
    // FileFetch itself does not move on the heap. The error buffer given to libcurl depends on the
    // same fact.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, f.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
        return fail("cannot start a web request");
    files_.push_back(std::move(f));
}

void WebRequestTransport::Poll() {
    PollFiles();
    // Answers may start new fetches; take the finished ones out first.
    std::vector<std::unique_ptr<Fetch>> finished;
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        Fetch& f = **it;
        if (!f.request->isDone()) {
            size_t got = f.request->data().size();
            if (got != f.reported && f.progress) f.progress(static_cast<int64_t>(got), -1);
            f.reported = got;
            ++it;
            continue;
        }
        finished.push_back(std::move(*it));
        it = fetches_.erase(it);
    }
    for (auto& f : finished) {
        Reply r;
        r.status = static_cast<int>(f->request->responseCode());
        // Success needs exactly status 200: a 204 without an error text is answered as "status
        // 204".
        r.ok = f->request->result() == WebRequest::Result::Success && r.status == 200;
        if (r.ok)
            r.body = f->request->data();
        else
            r.error =
                f->request->error().empty() ? "status " + std::to_string(r.status) : f->request->error();
        if (f->done) f->done(std::move(r));
    }
}

void WebRequestTransport::PollFiles() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi || files_.empty()) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<std::unique_ptr<FileFetch>, CURLcode>> finished;
    int left = 0;
    // The result code is copied out and the handle removed later, since libcurl's message does not
    // outlive the handle's removal.
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if ((*it)->easy != m->easy_handle) continue;
            finished.emplace_back(std::move(*it), m->data.result);
            files_.erase(it);
            break;
        }
    }
    for (auto& f : files_) {
        if (f->received == f->reported || !f->progress) continue;
        // The length stays -1 when libcurl does not know it, which is what Progress expects for an
        // unknown total.
        curl_off_t length = -1;
        curl_easy_getinfo(f->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        f->reported = f->received;
        f->progress(f->received, length);
    }
    for (auto& [f, code] : finished) {
        curl_multi_remove_handle(multi, f->easy);
        FileReply r;
        long status = 0;
        curl_easy_getinfo(f->easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.bytes = f->received;
        // On the disk before anyone renames it into place.
        bool synced = ::fsync(f->fd) == 0;
        bool closed = ::close(f->fd) == 0;
        // Marks the file as closed so the destructor does not close the same number again, which
        // might by then belong to another open file.
        f->fd = -1;
        // The transfer's own failure comes first, then the status, then the disk. A writeError is
        // preferred because libcurl itself would just report a failed write.
        if (code != CURLE_OK)
            r.error = !f->writeError.empty() ? f->writeError : curl::ErrorText(code, f->errorBuffer);
        else if (r.status != 200)
            r.error = "status " + std::to_string(r.status);
        else if (!synced || !closed)
            r.error = "cannot write " + f->file + ": " + std::strerror(errno);
        // Each failing branch above leaves a text, so an empty one means success. The byte count
        // and hash are filled in on failure too, so callers must go by `ok`.
        r.ok = r.error.empty();
        r.sha256 = f->sha.FinishHex();
        if (f->done) f->done(std::move(r));
    }
}

}  // namespace platform
