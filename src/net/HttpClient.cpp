/*
 * Builds POST and GET requests that are configured but not started. Each is tied to the HttpClient
 * instance and carries its own reply handler, so requests share no callbacks.
 */
#include "net/HttpClient.h"

std::shared_ptr<VarnoWebRequestWrap> HttpClient::CreatePost(const std::string& url, std::vector<uint8_t> data,
                                                            int32_t timeout, GameMsg::SucceedCb succeedCb,
                                                            GameMsg::FailureCb failureCb) {
    // The instance is fetched right here, so HttpClient has to be in the scene before a request is
    // created.
    auto wrap = std::make_shared<VarnoWebRequestWrap>(Instance());
    wrap->SetTimeOut(timeout);
    wrap->SetUrl(url);
    wrap->SetMethod("POST");
    // The body is moved through, not copied, as the function owns its parameter.
    wrap->SetData(std::move(data));
    auto handler = std::make_shared<GameMsg>();
    handler->SetCallBack(std::move(succeedCb), std::move(failureCb));
    wrap->SetMsgProcessor(std::move(handler));
    return wrap;
}

std::shared_ptr<VarnoWebRequestWrap> HttpClient::CreateGet(const std::string& url, int32_t timeout,
                                                           SimpleGetMsg::SucceedCb succeedCb,
                                                           SimpleGetMsg::FailureCb failureCb) {
    auto wrap = std::make_shared<VarnoWebRequestWrap>(Instance());
    wrap->SetTimeOut(timeout);
    wrap->SetUrl(url);
    wrap->SetMethod("GET");
    auto handler = std::make_shared<SimpleGetMsg>();
    // Callbacks are set before the handler is handed over, so the request never holds a handler
    // without them.
    handler->SetCallBack(std::move(succeedCb), std::move(failureCb));
    wrap->SetMsgProcessor(std::move(handler));
    return wrap;
}
