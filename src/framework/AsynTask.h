#pragma once
#include <functional>
#include <string>

class AsynTask;

// The completion signal of a task, called on the worker thread with the task.
using AsynTaskDelegate = std::function<void(AsynTask&)>;

// One unit of work for a worker executor. A concrete task overrides Execute to
// do its work and then calls the base Execute, which fires the completion signal.
class AsynTask {
public:
    virtual ~AsynTask() = default;

    const AsynTaskDelegate& CallBackHandler() const { return m_callbackHandler; }
    void set_CallBackHandler(AsynTaskDelegate handler) { m_callbackHandler = std::move(handler); }

    virtual void Execute() { OnTaskDone(); }
    // Fires the completion signal. Only the first call has an effect, so the
    // executor can signal a task that threw or forgot to, without a second signal.
    void OnTaskDone();

    // Set by the executor when Execute threw before signalling; the completion
    // reads it to report the failure instead of a result.
    bool IsFailed() const { return m_failed; }
    const std::string& FailReason() const { return m_failReason; }

protected:
    AsynTaskDelegate m_callbackHandler;

private:
    friend class AsynTaskExecutor;
    bool m_signalled = false;
    bool m_failed = false;
    std::string m_failReason;
};
