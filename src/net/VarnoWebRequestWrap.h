#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/RequestMsgProcessor.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

// A configurable frame-driven web request with retries, run as routines of a
// host component, whose last attempt goes to its message processor. Held by
// shared pointer: its routines keep it alive. Main thread only.
class VarnoWebRequestWrap : public std::enable_shared_from_this<VarnoWebRequestWrap> {
public:
    static constexpr float RETRY_WAIT_TIME = 3.0f;  // seconds of game time

    explicit VarnoWebRequestWrap(platform::Behaviour* behaviour);

    void SetUrl(std::string url) { _url = std::move(url); }
    // Whole seconds for the whole exchange; 0 for the web settings' default
    // request limit, so no attempt runs for ever.
    void SetTimeOut(int32_t seconds) { _timeout = seconds; }
    void SetMethod(std::string method) { _method = std::move(method); }
    void SetData(std::optional<std::vector<uint8_t>> raw) { _raw = std::move(raw); }
    void SetRetryTimes(int32_t n) { _retryTimes = n; }
    void SetMsgProcessor(std::shared_ptr<RequestMsgProcessor> processor) { _msgProcessor = std::move(processor); }
    // Replaces an earlier value of the name, which keeps its place. Throws
    // std::invalid_argument for a field that could break the request head.
    void SetHead(const std::string& name, const std::string& value);
    // `values` must be at least as long as `names` (std::invalid_argument).
    void SetHeads(const std::vector<std::string>& names, const std::vector<std::string>& values);

    // Starts an attempt when the host's object is active; otherwise nothing
    // happens and nothing reports. Throws std::logic_error without a host,
    // method or processor.
    void Execute();
    // Stops the latest attempt (or the pause before a retry); nothing reports.
    void Stop();

    int32_t retryTimes() const { return _retryTimes; }
    int32_t timeout() const { return _timeout; }

private:
    static platform::Routine Attempt(std::shared_ptr<VarnoWebRequestWrap> self);
    std::unique_ptr<platform::WebRequest> BuildAttempt() const;

    platform::Ref<platform::Behaviour> _behaviour;
    uint64_t _routine = 0;
    int32_t _retryTimes = 2;
    std::string _url;
    int32_t _timeout = 0;
    std::string _method;
    std::optional<std::vector<uint8_t>> _raw;
    std::vector<std::pair<std::string, std::string>> _header;
    std::shared_ptr<RequestMsgProcessor> _msgProcessor;
};
