#include "net/WebCbTask.h"

void WebCbTask::UpdateExec() {
    // A task whose work threw reports the reason rather than a half-made result.
    if (IsFailed()) msg.SetErrorCode(-1, FailReason());
    if (!cb) return;
    auto callback = std::move(cb);
    cb = nullptr;
    callback(msg);
}
