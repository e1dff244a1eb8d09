#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/ByteBuf.h"
#include "net/WebCbTask.h"
#include "platform/engine/Behaviour.h"

// One HTTP exchange whose reply is text: on a worker thread (Execute) or
// frame by frame on a host component (ExecuteOn).
class WebTask : public WebCbTask {
public:
    WebTask(std::string url, std::string method, MsgCallback callback);

    void Execute() override;
    // Runs FiltInput, then the exchange as a routine of `host`; the callback
    // runs when the reply is in, with no executor involved.
    static void ExecuteOn(std::shared_ptr<WebTask> task, platform::Behaviour& host);

    virtual void FiltInput() {}
    virtual void FiltResult(const ByteBuf& buf);
    virtual void FiltResult(std::span<const uint8_t> bytes);
    // Success, with the text as `errMsg` and its bytes as `data`.
    virtual void FilterStringResult(std::string text);

    std::string url;
    // Header fields as name, value, name, value ...
    std::vector<std::string> head;
    // Sent only with POST.
    std::optional<std::vector<uint8_t>> body;
    // Empty means POST.
    std::string method;
    std::string contentType;
    // Milliseconds for the whole exchange; 0 or less for the client's default.
    int32_t timeOut = 10000;
};
