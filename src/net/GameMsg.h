#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/RequestMsgProcessor.h"

// A game message reply: the message id from the "meta-msgid" header and the body bytes.
class GameMsg : public RequestMsgProcessor {
public:
    using SucceedCb = std::function<void(const std::optional<std::string>& msgId, const std::vector<uint8_t>& body)>;
    using FailureCb = std::function<void(const std::string& error)>;

    void SetCallBack(SucceedCb succeedCb, FailureCb failureCb);
    void OnSuccess(const platform::WebRequest& request) override;
    void OnFailure(const platform::WebRequest& request) override;

private:
    SucceedCb _succeedCb;
    FailureCb _failureCb;
};
