/*
 * Sends one HTTP request in either of two ways and leaves the outcome in msg. Execute blocks its
 * thread in WebClient::Send and leaves the callback to a later UpdateExec; ExecuteOn runs the
 * exchange as a coroutine that calls UpdateExec itself. Both run FiltInput before the request is
 * built and pass a good reply through FiltResult to FilterStringResult, so a derived task can step
 * in at the raw or the text stage.
 */
#include "net/WebTask.h"

#include <stdexcept>

#include "framework/EzDebug.h"
#include "net/WebFailureText.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"

WebTask::WebTask(std::string url_, std::string method_, MsgCallback callback)
    : WebCbTask(std::move(callback)), url(std::move(url_)), method(std::move(method_)) {}

void WebTask::FiltResult(const ByteBuf& buf) { FiltResult(buf.bytes()); }

void WebTask::FiltResult(std::span<const uint8_t> bytes) { FilterStringResult(std::string(bytes.begin(), bytes.end())); }

void WebTask::FilterStringResult(std::string text) {
    msg.SetSuccess();
    // Copied before the move below empties text.
    msg.data = std::vector<uint8_t>(text.begin(), text.end());
    msg.errMsg = std::move(text);
}

void WebTask::Execute() {
    FiltInput();
    if (method.empty()) method = "POST";

    platform::HttpRequest req;
    req.url = url;
    req.method = method;
    // No limit given keeps the client's own reply limit: a request never waits forever.
    if (timeOut > 0) req.timeoutMs = timeOut;
    req.connectionLimit = HttpClientSettings::ConnectionLimit();
    platform::HttpResult res;
    // Three entries, for example, leave a name without a value: nothing is sent and the task ends
    // with error code -1.
    if (head.size() % 2 != 0) {
        res.failure = platform::WebFailure::Other;
        res.error = "header fields must come in name/value pairs";
    } else {
        for (size_t i = 0; i + 1 < head.size(); i += 2) req.headers.emplace_back(head[i], head[i + 1]);
        if (method == "POST") {
            // Without a body a POST still says Content-Length: 0.
            req.body = body ? *body : std::vector<uint8_t>();
            if (body) req.contentType = contentType;
        }
        res = platform::WebClient::Send(req);
        WebFailureText::ProtocolFailure(res);
    }

    if (!res.ok()) {
        msg.SetErrorCode(-1, res.error);
        EzDebug::LogWarning("HttpRequest url {0}: status= {1}, err = {2}", url, platform::WebFailureName(res.failure),
                            res.error);
    } else if (res.response.status == 200) {
        // Only 200 is a success here; a 204 reply ends as an error with code 204.
        FiltResult(res.response.body);
    } else {
        msg.SetErrorCode(res.response.status, WebFailureText::ResponseCodeText(res.response.status));
    }
    WebCbTask::Execute();
}

namespace {

platform::Routine FrameExchange(std::shared_ptr<WebTask> task) {
    if (task->method.empty()) task->method = "POST";
    auto req = std::make_unique<platform::WebRequest>(task->url, task->method);
    // Kept in milliseconds: a sub-second limit stays what it was.
    req->set_timeoutMs(task->timeOut > 0 ? task->timeOut : 0);
    try {
        for (size_t i = 0; i + 1 < task->head.size(); i += 2) req->SetRequestHeader(task->head[i], task->head[i + 1]);
        if (!task->contentType.empty()) req->SetRequestHeader("Content_Type", task->contentType);
        if (task->method == "POST" && task->body) req->SetUploadData(*task->body, task->contentType);
    } catch (const std::invalid_argument& e) {
        // A header the request refuses ends the task here, with the callback told and nothing
        // sent.
        task->msg.SetErrorCode(-1, e.what());
        task->UpdateExec();
        co_return;
    }
    req->SendWebRequest();
    co_await platform::WaitUntil{[r = req.get()] { return r->isDone(); }};
    if (req->result() != platform::WebRequest::Result::Success) {
        task->msg.SetErrorCode(-1, req->error());
    } else {
        task->msg.SetSuccess();
        task->FiltResult(std::span<const uint8_t>(req->data()));
    }
    // Frees the request before the callback runs; FiltResult above reads from its data, so this
    // cannot come earlier.
    req.reset();
    task->UpdateExec();
}

}  // namespace

void WebTask::ExecuteOn(std::shared_ptr<WebTask> task, platform::Behaviour& host) {
    // Runs at once on the caller's stack, so an exception from it reaches the caller and no
    // routine starts.
    task->FiltInput();
    host.StartCoroutine(FrameExchange(std::move(task)));
}
