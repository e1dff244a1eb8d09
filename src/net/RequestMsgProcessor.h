#pragma once
#include "platform/web/WebRequest.h"

// Takes a finished frame-driven web request.
class RequestMsgProcessor {
public:
    virtual ~RequestMsgProcessor() = default;
    virtual void OnSuccess(const platform::WebRequest& request) = 0;
    virtual void OnFailure(const platform::WebRequest& request) = 0;
};
