/*
 * Turns the outcome of a web request into one of two plain callbacks: the reply text on success or
 * the error text on failure, both set together beforehand.
 */
#pragma once
#include <functional>
#include <string>

#include "net/RequestMsgProcessor.h"

// A plain text reply.
class SimpleGetMsg : public RequestMsgProcessor {
public:
    using SucceedCb = std::function<void(const std::string& text)>;
    using FailureCb = std::function<void(const std::string& error)>;

    void SetCallBack(SucceedCb succeedCb, FailureCb failureCb);
    void OnSuccess(const platform::WebRequest& request) override;
    void OnFailure(const platform::WebRequest& request) override;

private:
    SucceedCb _succeedCb;
    FailureCb _failureCb;
};
