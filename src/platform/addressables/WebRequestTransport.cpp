#include "platform/addressables/WebRequestTransport.h"

#include "platform/web/WebRequest.h"

namespace platform {

struct WebRequestTransport::Fetch {
    std::unique_ptr<WebRequest> request;
    Progress progress;
    Done done;
    size_t reported = 0;
};

WebRequestTransport::WebRequestTransport() = default;
WebRequestTransport::~WebRequestTransport() = default;

void WebRequestTransport::Get(const std::string& url, Progress progress, Done done) {
    auto f = std::make_unique<Fetch>();
    f->request = std::make_unique<WebRequest>(url, "GET");
    f->progress = std::move(progress);
    f->done = std::move(done);
    f->request->SendWebRequest();
    fetches_.push_back(std::move(f));
}

void WebRequestTransport::Poll() {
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
        r.ok = f->request->result() == WebRequest::Result::Success && r.status == 200;
        if (r.ok)
            r.body = f->request->data();
        else
            r.error =
                f->request->error().empty() ? "status " + std::to_string(r.status) : f->request->error();
        if (f->done) f->done(std::move(r));
    }
}

}  // namespace platform
