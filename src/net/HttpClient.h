#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/SingleBehavior.h"
#include "net/GameMsg.h"
#include "net/SimpleGetMsg.h"
#include "net/VarnoWebRequestWrap.h"

// The scene singleton that hosts the game's web requests; placed in the first scene.
class HttpClient : public SingleBehavior<HttpClient> {
public:
    // The reply header naming the reply's message id.
    static constexpr const char* MSGID = "meta-msgid";

    // Both answer the request unstarted: the caller calls Execute.
    static std::shared_ptr<VarnoWebRequestWrap> CreatePost(const std::string& url, std::vector<uint8_t> data,
                                                           int32_t timeout, GameMsg::SucceedCb succeedCb,
                                                           GameMsg::FailureCb failureCb);
    static std::shared_ptr<VarnoWebRequestWrap> CreateGet(const std::string& url, int32_t timeout,
                                                          SimpleGetMsg::SucceedCb succeedCb,
                                                          SimpleGetMsg::FailureCb failureCb);

    // Requests in flight end without reporting.
    void OnQuit() override { StopAllCoroutines(); }
};
