/*
 * Stores two callbacks and passes them the finished request's text or error; a callback that is
 * not set is skipped without any report.
 */
#include "net/SimpleGetMsg.h"

void SimpleGetMsg::SetCallBack(SucceedCb succeedCb, FailureCb failureCb) {
    _succeedCb = std::move(succeedCb);
    _failureCb = std::move(failureCb);
}

void SimpleGetMsg::OnSuccess(const platform::WebRequest& request) {
    if (_succeedCb) _succeedCb(request.text());
}

void SimpleGetMsg::OnFailure(const platform::WebRequest& request) {
    if (_failureCb) _failureCb(request.error());
}
