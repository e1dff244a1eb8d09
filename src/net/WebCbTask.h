#pragma once
#include "framework/VarnoCbTask.h"
#include "framework/WebTaskHooks.h"
#include "net/Msg.h"

// Base of the HTTP worker tasks: the work runs on a worker thread, then the
// result reaches the callback once, on the main thread.
class WebCbTask : public VarnoCbTask {
public:
    explicit WebCbTask(MsgCallback callback) : cb(std::move(callback)) {}

    // Main thread: hands `msg` to the callback and drops the callback.
    void UpdateExec() override;

    MsgCallback cb;
    Msg msg = Msg::ErrorMsg();
};
