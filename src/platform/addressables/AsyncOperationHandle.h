#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace platform {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The shared state of one load or instantiation. Handles point at it; the
// asset system completes it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Handler = std::function<void(const std::shared_ptr<AsyncOperation>&)>;

    AsyncOperation(std::string key, bool instance) : key_(std::move(key)), instance_(instance) {}

    const std::string& key() const { return key_; }
    bool isInstance() const { return instance_; }
    bool done() const { return status_ != AsyncOperationStatus::None; }
    AsyncOperationStatus status() const { return status_; }
    Object* result() const { return result_.get(); }
    const std::string& error() const { return error_; }
    bool released() const { return released_; }

    // Runs `h` once on completion, or at once when already done. Answers a
    // token for RemoveCompleted (0 when it ran at once).
    int AddCompleted(Handler h);
    void RemoveCompleted(int token);

    // For the asset system: finish once and fire the handlers; a throwing
    // handler is logged and the others still run.
    void Complete(Object* result);
    void Fail(std::string error);
    // For the asset system: the owner gave it up; no handler runs after this.
    void MarkReleased();

private:
    void Fire();
    void Call(const Handler& h);

    std::string key_;
    bool instance_;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    Ref<Object> result_;
    std::string error_;
    bool released_ = false;
    int nextToken_ = 1;
    std::vector<std::pair<int, Handler>> handlers_;
};

// A handle to a load of a T, or to an instantiation when T is GameObject.
// Copies share one operation. A default handle is empty (not valid).
template <class T = Object>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<AsyncOperation> op) : op_(std::move(op)) {}
    // Any typed handle reads as an untyped one.
    template <class U>
        requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
    AsyncOperationHandle(const AsyncOperationHandle<U>& o) : op_(o.operation()) {}
    // An untyped handle of a load known to be of T.
    template <class U>
        requires(std::is_base_of_v<U, T> && !std::is_same_v<T, U>)
    explicit AsyncOperationHandle(const AsyncOperationHandle<U>& o) : op_(o.operation()) {}

    // Holds an operation that was not released.
    bool IsValid() const { return op_ && !op_->released(); }
    bool IsDone() const { return op_ && op_->done(); }
    AsyncOperationStatus Status() const { return op_ ? op_->status() : AsyncOperationStatus::None; }
    // The asset or instance; null until success, and once it is gone.
    T* Result() const { return op_ ? dynamic_cast<T*>(op_->result()) : nullptr; }
    // Why the operation failed; empty otherwise.
    const std::string& OperationException() const {
        static const std::string none;
        return op_ ? op_->error() : none;
    }
    float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }

    // Completion callbacks: once each; at once on a finished handle.
    int AddCompleted(std::function<void(const AsyncOperationHandle&)> cb) const {
        if (!op_ || !cb) return 0;
        return op_->AddCompleted(
            [cb = std::move(cb)](const std::shared_ptr<AsyncOperation>& op) { cb(AsyncOperationHandle(op)); });
    }
    void RemoveCompleted(int token) const {
        if (op_) op_->RemoveCompleted(token);
    }

    const std::shared_ptr<AsyncOperation>& operation() const { return op_; }
    bool operator==(const AsyncOperationHandle& o) const { return op_ == o.op_; }

private:
    std::shared_ptr<AsyncOperation> op_;
};

}  // namespace platform
