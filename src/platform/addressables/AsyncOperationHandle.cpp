/*
 * Settles an operation once, as success or failure, then runs its waiting handlers in the order
 * they were added. Status and result or error are stored first, so handlers see the final state.
 * Release drops the handlers still waiting and blocks later completion.
 */
#include "platform/addressables/AsyncOperationHandle.h"

#include <exception>

#include "platform/engine/Debug.h"

namespace platform {

int AsyncOperation::AddCompleted(Handler h) {
    if (!h || released_) return 0;
    if (done()) {
        Call(h);
        return 0;
    }
    int token = nextToken_++;
    handlers_.emplace_back(token, std::move(h));
    return token;
}

// Token 0 matches nothing, since tokens start at 1.
void AsyncOperation::RemoveCompleted(int token) {
    std::erase_if(handlers_, [token](auto& e) { return e.first == token; });
}

void AsyncOperation::Complete(Object* result) {
    if (done() || released_) return;
    status_ = AsyncOperationStatus::Succeeded;
    result_ = Ref<Object>(result);
    Fire();
}

void AsyncOperation::Fail(std::string error) {
    if (done() || released_) return;
    status_ = AsyncOperationStatus::Failed;
    error_ = std::move(error);
    Fire();
}

void AsyncOperation::MarkReleased() {
    released_ = true;
    handlers_.clear();
}

void AsyncOperation::Fire() {
    auto self = shared_from_this();  // a handler may drop the last handle
    while (!handlers_.empty() && !released_) {
        // Off the list before the call, so a handler may remove others or release the operation
        // without upsetting this loop.
        Handler h = std::move(handlers_.front().second);
        handlers_.erase(handlers_.begin());
        Call(h);
    }
}

// Handlers are callers' code: one that throws is logged and must not starve the rest.
void AsyncOperation::Call(const Handler& h) {
    try {
        h(shared_from_this());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace platform
