#pragma once
#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/addressables/AsyncOperationHandle.h"
#include "platform/engine/Debug.h"

namespace platform {

// The shared state of an asset-system operation that yields a value (a list
// of locations, a size, a catalog check) rather than an asset. Main thread.
template <class V>
class AsyncResult : public std::enable_shared_from_this<AsyncResult<V>> {
  public:
    using Handler = std::function<void(const std::shared_ptr<AsyncResult>&)>;

    // With autoRelease the operation gives itself up once its handlers ran.
    explicit AsyncResult(bool autoRelease = false) : autoRelease_(autoRelease) {}

    bool done() const { return status_ != AsyncOperationStatus::None; }
    AsyncOperationStatus status() const { return status_; }
    const V& value() const { return value_; }
    const std::string& error() const { return error_; }
    bool released() const { return released_; }
    float percent() const { return done() ? 1.0f : percent_; }

    int AddCompleted(Handler h) {
        if (!h || released_) return 0;
        if (done()) {
            Call(h);
            return 0;
        }
        handlers_.emplace_back(nextToken_, std::move(h));
        return nextToken_++;
    }
    void RemoveCompleted(int token) {
        std::erase_if(handlers_, [token](auto& e) { return e.first == token; });
    }

    // For the asset system.
    void SetPercent(float p) {
        if (!done()) percent_ = std::clamp(p, 0.0f, 1.0f);
    }
    void Complete(V value) { Finish(AsyncOperationStatus::Succeeded, std::move(value), {}); }
    void Fail(std::string error, V value = {}) {
        Finish(AsyncOperationStatus::Failed, std::move(value), error.empty() ? "failed" : std::move(error));
    }
    void MarkReleased() {
        released_ = true;
        handlers_.clear();
    }

  private:
    void Finish(AsyncOperationStatus s, V value, std::string error) {
        if (done() || released_) return;
        status_ = s;
        value_ = std::move(value);
        error_ = std::move(error);
        auto self = this->shared_from_this();  // a handler may drop the last handle
        while (!handlers_.empty() && !released_) {
            Handler h = std::move(handlers_.front().second);
            handlers_.erase(handlers_.begin());
            Call(h);
        }
        if (autoRelease_) MarkReleased();
    }
    // Handlers are callers' code: one that throws is logged and must not starve the rest.
    void Call(const Handler& h) {
        try {
            h(this->shared_from_this());
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }

    bool autoRelease_;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    V value_{};
    std::string error_;
    float percent_ = 0;
    bool released_ = false;
    int nextToken_ = 1;
    std::vector<std::pair<int, Handler>> handlers_;
};

// A handle to an AsyncResult. Copies share one operation; a default handle is
// empty (not valid). Once released (by Addressables::Release, or by itself
// for an auto-released operation) a handle is no longer valid but still
// answers what it got.
template <class V>
class AsyncResultHandle {
  public:
    AsyncResultHandle() = default;
    explicit AsyncResultHandle(std::shared_ptr<AsyncResult<V>> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && !op_->released(); }
    bool IsDone() const { return op_ && op_->done(); }
    AsyncOperationStatus Status() const { return op_ ? op_->status() : AsyncOperationStatus::None; }
    const V& Result() const {
        static const V none{};
        return op_ ? op_->value() : none;
    }
    const std::string& OperationException() const {
        static const std::string none;
        return op_ ? op_->error() : none;
    }
    // From 0 to 1; 1 once done.
    float PercentComplete() const { return op_ ? op_->percent() : 0.0f; }

    int AddCompleted(std::function<void(const AsyncResultHandle&)> cb) const {
        if (!op_ || !cb) return 0;
        return op_->AddCompleted(
            [cb = std::move(cb)](const std::shared_ptr<AsyncResult<V>>& op) { cb(AsyncResultHandle(op)); });
    }
    void RemoveCompleted(int token) const {
        if (op_) op_->RemoveCompleted(token);
    }

    const std::shared_ptr<AsyncResult<V>>& operation() const { return op_; }
    bool operator==(const AsyncResultHandle& o) const { return op_ == o.op_; }

  private:
    std::shared_ptr<AsyncResult<V>> op_;
};

}  // namespace platform
