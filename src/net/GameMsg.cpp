/*
 * Passes a finished request on to one of two optional callbacks.
 */
#include "net/GameMsg.h"

#include "net/HttpClient.h"

void GameMsg::SetCallBack(SucceedCb succeedCb, FailureCb failureCb) {
    _succeedCb = std::move(succeedCb);
    _failureCb = std::move(failureCb);
}

void GameMsg::OnSuccess(const platform::WebRequest& request) {
    // The header is optional, so the callback must cope with a missing message id.
    if (_succeedCb) _succeedCb(request.GetResponseHeader(HttpClient::MSGID), request.data());
}

void GameMsg::OnFailure(const platform::WebRequest& request) {
    if (_failureCb) _failureCb(request.error());
}
